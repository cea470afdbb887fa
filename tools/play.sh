#!/usr/bin/env bash
# Builds the game and plays it. Until the window arrives this runs the headless simulator;
# every argument goes to it (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build build/default -j "$(nproc 2>/dev/null || echo 2)" --target quorvex-sim
exec build/default/app/quorvex-sim "$@"
