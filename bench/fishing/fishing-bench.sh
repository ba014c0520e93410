#!/usr/bin/env bash
# The fishing scene's figures: the median frame (update and draw) during a fight at 1080x1920 drawn with
# GL offscreen, the same frames' logic alone headless (null renderer), the time from the process start to
# the splash's first frame, and the peak memory of both runs. Each run lets the built-in player fish a few
# casts with a fixed seed in a fresh data folder. Options after CASTS go to the GL run, e.g.
# "--render-scale 0.5" to time the scene drawn at half the pixels. Pin it with taskset to time it on fewer
# cores (llvmpipe starts one thread per core it may use).
# Usage: fishing-bench.sh BINARY [CASTS [GL-OPTIONS...]]
set -euo pipefail
binary=${1:?usage: fishing-bench.sh BINARY [CASTS [GL-OPTIONS...]]}
casts=${2:-3}
shift $(( $# < 2 ? $# : 2 ))
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

run() {
    local name=$1
    shift
    local start_ns
    start_ns=$(date +%s%N)
    "$binary" --headless --size 1080x1920 --autoplay "$casts" --seed 5 --stats --data "$work/$name" "$@" \
        >"$work/$name.out" 2>"$work/$name.err" || { echo "$name run failed:"; tail -5 "$work/$name.err"; exit 1; }
    local first_epoch
    first_epoch=$(sed -n 's/^stats: first-frame-epoch-ns=//p' "$work/$name.out")
    # From before the process was started to its first frame, as a parent sees it.
    echo "$name first-frame-from-spawn-ms=$(( (first_epoch - start_ns) / 1000000 ))"
    sed -n "s/^stats: /$name /p;s/^autoplay: /$name autoplay: /p" "$work/$name.out"
}

run gl --offscreen "$@"
run logic
echo "targets: gl fight-median-ms < 6, logic fight-median-ms < 0.5, first-frame-from-spawn-ms < 300, gl peak-rss-mb < 220"
