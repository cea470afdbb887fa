#!/usr/bin/env bash
# Builds the web game into build/web/site (index.html, quorvex.js/.wasm/.data, manifest,
# offline cache, icons). The clips, fonts and icons come from the native build, made first.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${QV_JOBS:-$(nproc 2>/dev/null || echo 2)}  # QV_JOBS caps it on a shared machine
cmake --preset default >/dev/null
cmake --build build/default -j "$jobs" --target qv_sounds qv_fonts qv_icons qv_pictures
export NODE_PATH=/usr/share/nodejs  # the optimiser needs acorn from Debian's node modules
emcmake cmake --preset web -DQV_WERROR=ON -DQV_NATIVE_BUILD="$PWD/build/default" >/dev/null
cmake --build build/web -j "$jobs"
echo "web build: build/web/site"
