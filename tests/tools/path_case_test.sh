#!/usr/bin/env bash
# The path-case check: a clash of files, a clash of folders, and a clean tree.
set -uo pipefail
check=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail=0
expect() {  # expect <status> <label> <dir>
  bash "$check" "$3" >/dev/null 2>"$scratch/err"
  local got=$?
  if [ "$got" -ne "$1" ]; then echo "FAIL $2: status $got, wanted $1"; cat "$scratch/err"; fail=1; fi
}
mkdir -p "$scratch/files/game/ads" && touch "$scratch/files/game/ads/"{adsManager.hpp,AdsManager.hpp}
mkdir -p "$scratch/folders/Game" "$scratch/folders/game" && touch "$scratch/folders/Game/a" "$scratch/folders/game/b"
mkdir -p "$scratch/clean/game/ads" && touch "$scratch/clean/game/ads/"{adsManager.hpp,AdsFacade.hpp}
expect 1 "two files differ in case" "$scratch/files"
expect 1 "two folders differ in case" "$scratch/folders"
expect 0 "no clash" "$scratch/clean"
exit $fail
