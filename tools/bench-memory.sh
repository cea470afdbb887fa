#!/usr/bin/env bash
# The desktop game's memory against what the GL driver alone holds, in a window on a virtual
# display (xvfb-run, sound through SDL's dummy audio driver, so the game's mixer runs and is
# counted) and headless.
#   tools/bench-memory.sh [--no-heap] [BUILD_DIR] [FRAMES]   (default build/default, 300)
#
# Every program reads its own /proc/self/smaps_rollup and VmHWM at its last frame (--bench):
# RSS counts shared libraries whole, PSS splits their pages with other processes that map them
# (so it moves with whatever else runs on the machine), anonymous is heap, stacks and the
# driver's buffers. The floors are bench/gl_baseline: a clear and a swap a frame, and the same
# with one shaded triangle, which loads the driver's shader compiler as any program that draws
# does. "own" is the game's peak RSS above the triangle floor. The heap peak is heaptrack's (the
# game's and the driver's allocations alike, without file mappings); --no-heap skips it.
set -euo pipefail
cd "$(dirname "$0")/.."

heap=1
if [[ ${1:-} == --no-heap ]]; then
    heap=0
    shift
fi
build=${1:-build/default}
frames=${2:-300}
baseline=$build/bench/gl_baseline
game=$build/app/quorvex
for p in "$baseline" "$game"; do
    [[ -x $p ]] || { echo "bench-memory: $p is not built" >&2; exit 1; }
done
if [[ $heap == 1 ]] && ! command -v heaptrack >/dev/null; then
    echo "bench-memory: no heaptrack; the heap column stays empty" >&2
    heap=0
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export SDL_AUDIODRIVER=dummy

# The game's store, written anew before every run of it: a player who has had the tutorial,
# so level1 is measured as it is played from then on (the tutorial's pictures are read only
# while it shows).
store=$scratch/store.json
fresh_store() {
    echo '{"int":{"SHOW_TUTORAIL":1}}' >"$store"
}

# run HOW PROGRAM ARGS...: the --bench memory line's numbers, in kB: rss pss anonymous peak
run() {
    local how=$1
    shift
    fresh_store
    local out
    if [[ $how == window ]]; then
        out=$(SDL_VIDEODRIVER=x11 xvfb-run -a "$@" 2>/dev/null)
    else
        out=$("$@" --headless 2>/dev/null)
    fi
    local line
    line=$(grep -m1 ': memory rss' <<<"$out") || {
        echo "bench-memory: no memory line from $*" >&2
        exit 1
    }
    # "...: memory rss 76.8 MB, pss 49.9 MB, anonymous 19.4 MB, peak rss 76.8 MB"
    sed -E 's/.*rss ([0-9.]+) MB, pss ([0-9.]+) MB, anonymous ([0-9.]+) MB, peak rss ([0-9.]+) MB.*/\1 \2 \3 \4/' <<<"$line"
}

# heap HOW PROGRAM ARGS...: heaptrack's peak heap in MB
heap_peak() {
    local how=$1
    shift
    local file=$scratch/heap.$RANDOM
    fresh_store
    if [[ $how == window ]]; then
        SDL_VIDEODRIVER=x11 xvfb-run -a heaptrack -o "$file" "$@" >/dev/null 2>&1
    else
        heaptrack -o "$file" "$@" --headless >/dev/null 2>&1
    fi
    heaptrack_print -f "$file".zst 2>/dev/null |
        sed -nE 's/^peak heap memory consumption: ([0-9.]+)([KMG])$/\1 \2/p' |
        awk '{ v = $1; if ($2 == "K") v /= 1024; if ($2 == "G") v *= 1024; printf "%.1f", v }'
}

printf '%-26s %-9s %8s %8s %8s %9s %8s %9s\n' program how "RSS MB" "PSS MB" "anon MB" \
    "peak MB" "own MB" "heap MB"
for how in window headless; do
    floor=
    for row in "clear:$baseline --frames $frames" \
        "triangle:$baseline --triangle --frames $frames" \
        "menu:$game --scene DummyMenu --store $store --frames $frames --bench" \
        "level1:$game --scene level1 --store $store --frames $frames --bench"; do
        name=${row%%:*}
        read -r -a cmd <<<"${row#*:}"
        read -r rss pss anon peak < <(run "$how" "${cmd[@]}")
        own=-
        case $name in
            triangle) floor=$peak ;;
            menu | level1) own=$(awk -v a="$peak" -v b="$floor" 'BEGIN { printf "%.1f", a - b }') ;;
        esac
        heapmb=-
        [[ $heap == 1 ]] && heapmb=$(heap_peak "$how" "${cmd[@]}")
        case $name in
            clear) label="gl_baseline (clear)" ;;
            triangle) label="gl_baseline --triangle" ;;
            menu) label="quorvex main menu" ;;
            level1) label="quorvex level1" ;;
        esac
        printf '%-26s %-9s %8s %8s %8s %9s %8s %9s\n' "$label" "$how" "$rss" "$pss" "$anon" \
            "$peak" "$own" "$heapmb"
    done
done
