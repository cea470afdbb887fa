#!/usr/bin/env bash
# Fails when two paths in the tree differ only in letter case. A clone on a case-insensitive
# file system keeps only one of such a pair, and the build breaks there.
#   tools/check-path-case.sh [DIR]    (default: the repository this script lives in)
# Inside a git work tree the tracked files are checked, elsewhere every file under DIR.
set -euo pipefail
dir=${1:-"$(dirname "$0")/.."}
cd "$dir"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  list() { git ls-files --cached --others --exclude-standard; }
else
  list() { find . -mindepth 1 -not -path './.git/*' | sed 's#^\./##'; }
fi
# Every file and every folder above it: a folder "Game/" clashes with "game/" as much as a file.
clashes=$(list | awk -F/ '{ p = $1; print p; for (i = 2; i <= NF; i++) { p = p "/" $i; print p } }' |
  sort -u | awk '{ k = tolower($0); if (k in seen) print seen[k] "  " $0; else seen[k] = $0 }')
if [ -n "$clashes" ]; then
  echo "Paths that differ only in case (a case-insensitive file system keeps one of each):" >&2
  echo "$clashes" >&2
  exit 1
fi
