#!/usr/bin/env bash
# Download per file (raw and gzipped) and time to the first frame of the built web game.
#   tools/bench-web.sh [SITE_DIR] [RUNS] [SCENE]     (build it first: tools/build-web.sh)
set -euo pipefail
cd "$(dirname "$0")/.."
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
node tools/bench-web.mjs "$@"
