#!/usr/bin/env bash
# Builds the game and runs the whole test suite.
#   tools/test.sh           optimised build, warnings as errors
#   tools/test.sh asan      the same under the address and undefined-behaviour sanitizers
#   tools/test.sh web       compiles the runtime and simulator with em++ and runs a smoke test
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-default}
jobs=$(nproc 2>/dev/null || echo 2)

if [ "$preset" = web ]; then
  export NODE_PATH=/usr/share/nodejs  # the optimiser needs acorn from Debian's node modules
  emcmake cmake --preset web -DQV_WERROR=ON >/dev/null
  cmake --build build/web -j "$jobs"
  store=$(mktemp -d)
  (cd build/web/app && node --no-experimental-fetch quorvex-sim.js --fresh --frames 120 \
      --store "$store/s.json" --dump-store >/dev/null)
  rm -rf "$store"
  echo "web build: runtime and simulator compiled with em++ and ran 120 frames"
  exit 0
fi

cmake --preset "$preset" -DQV_WERROR=ON >/dev/null
cmake --build "build/$preset" -j "$jobs"
ctest --test-dir "build/$preset" --output-on-failure -j "$jobs"
