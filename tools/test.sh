#!/usr/bin/env bash
# Builds the game and runs the whole test suite.
#   tools/test.sh           optimised build, warnings as errors
#   tools/test.sh asan      the same under the address and undefined-behaviour sanitizers
#   tools/test.sh web       builds the web game with em++, runs the simulator under node and
#                           plays the page in Debian's Chromium with real touch events
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
jobs=$(nproc 2>/dev/null || echo 2)
bash tools/check-path-case.sh

if [ "$preset" = web ]; then
  bash tools/build-web.sh
  store=$(mktemp -d)
  (cd build/web/app && node --no-experimental-fetch quorvex-sim.js --fresh --frames 120 \
      --store "$store/s.json" --dump-store >/dev/null)
  rm -rf "$store"
  echo "web build: the simulator compiled with em++ ran 120 frames under node"
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
  node tests/web/browser_test.mjs build/web/site
  node tests/web/garage_path.mjs build/web/site
  node tests/web/quit_card.mjs build/web/site
  exit 0
fi

cmake --preset "$preset" -DQV_WERROR=ON >/dev/null
cmake --build "build/$preset" -j "$jobs"
ctest --test-dir "build/$preset" --output-on-failure -j "$jobs"
