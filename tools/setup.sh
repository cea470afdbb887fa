#!/usr/bin/env bash
# Installs what the game needs to build, test and run, from Debian's packages. (npm comes
# with the machine's Node.js; the browser test takes playwright-core from the npm registry.)
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
  emscripten nodejs chromium
  libstb-dev fonts-dejavu-core fonttools espeak-ng sox
  libsdl2-dev libgles-dev libegl-dev libgl-dev libglm-dev
  xvfb xauth xdotool mesa-utils-bin
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update
"${as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
