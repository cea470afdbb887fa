#!/usr/bin/env bash
# Builds the game and plays it: quorvex in a window (offscreen when there is no display).
# Every argument goes to it (see --help); the headless simulator is build/default/app/quorvex-sim.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset default >/dev/null
cmake --build build/default -j "$(nproc 2>/dev/null || echo 2)" --target quorvex
exec build/default/app/quorvex "$@"
