#!/usr/bin/env bash
# One picture with every scene of the game, each at a desktop window's size (1280x720) above a
# phone's (844x390), drawn by the real game offscreen.
#   tools/contact-sheet.sh [OUT.png]     (default build/contact-sheet.png; needs build/default)
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/contact-sheet.png}
game=build/default/app/quorvex
sim=build/default/app/quorvex-sim
sheet=build/default/tools/contactsheet/qv_contactsheet
[ -x "$game" ] && [ -x "$sheet" ] || { echo "build first: cmake --build build/default" >&2; exit 1; }
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
scenes=()
while read -r _ name; do
  scenes+=("$name")
  # The boot scene shows its privacy card to a first-time player; the others are seen once
  # their opening has played.
  frames=300
  [ "$name" = Boot ] && frames=60
  for size in desktop:1280x720 phone:844x390; do
    "$game" --headless --fresh --store "$shots/store.json" --scene "$name" --frames "$frames" \
      --size "${size#*:}" --screenshot "$shots/$name-${size%%:*}.png" >/dev/null 2>&1 ||
      echo "no shot of $name at ${size#*:}" >&2
    rm -f "$shots/store.json"
  done
done < <("$sim" --list-scenes)
"$sheet" "$out" "$shots" "${scenes[@]}"
echo "$out: ${#scenes[@]} scenes"
