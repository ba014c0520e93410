#!/usr/bin/env bash
# Sprite throughput of our GL renderer beside SDL's testsprite2 at the same sprite count and size (32 x 32)
# on a 720 x 1280 off-screen frame. Both programs are timed the same way, by the present-call clock
# (bench/gfx/PresentClock.cpp) preloaded into each: frames presented in a window that ends in glFinish.
# Two modes: "nosync" (no wait per frame; a glFinish every 8 frames bounds what the driver may queue, as
# testsprite2's present on the off-screen surface would otherwise pile up gigabytes) and "finish" (glFinish
# after every frame). Runs alternate between the programs, pinned to the same cores; the table shows each
# program's median frame rate, the median of the per-round ratios (engine / testsprite2) and their range.
#   bench/gfx/compare.sh [build-folder] [count...]     (default: build, 1000 5000 10000)
# Environment: COMPARE_ROUNDS (5), COMPARE_CPUS (0-5), COMPARE_SECONDS (3, the measuring window).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-build}
shift || true
counts=("$@")
[[ ${#counts[@]} -gt 0 ]] || counts=(1000 5000 10000)
[[ "$build" = /* ]] || build="$root/$build"
ours="$build/bin/bench_gfx_sprites"
clock="$build/bin/libbench_gfx_present_clock.so"
peer_dir=/usr/libexec/installed-tests/SDL2
rounds=${COMPARE_ROUNDS:-5}
cpus=${COMPARE_CPUS:-0-5}
[[ -x "$ours" && -f "$clock" ]] ||
    { echo "compare.sh: build $ours first (cmake --build $build --target bench_gfx_sprites)" >&2; exit 1; }
[[ -x "$peer_dir/testsprite2" ]] || { echo "compare.sh: install libsdl2-tests (scripts/install-deps)" >&2; exit 1; }
threads=$(taskset -c "$cpus" nproc)
export SDL_VIDEODRIVER=offscreen LP_NUM_THREADS=$threads
export PRESENT_CLOCK_WARMUP=1 PRESENT_CLOCK_SECONDS=${COMPARE_SECONDS:-3}

# Frames per second of one run as the clock printed it; 0 when the run did not get there.
fps() {
    local line
    line=$("$@" 2>&1 >/dev/null | grep -m1 '^present-clock:' || true)
    sed -n 's/.*fps=\([0-9.]*\).*/\1/p' <<<"${line:-fps=0}"
}
peer() {
    (cd "$peer_dir" && PRESENT_CLOCK_SYNC=$1 LD_PRELOAD="$clock" timeout 60 taskset -c "$cpus" \
        ./testsprite2 --renderer opengles2 --geometry 720x1280 "$2")
}
engine() {
    PRESENT_CLOCK_SYNC=$1 LD_PRELOAD="$clock" timeout 60 taskset -c "$cpus" "$ours" --run "$2"
}

echo "cpus $cpus (llvmpipe threads $threads), $rounds rounds, ${PRESENT_CLOCK_SECONDS} s windows"
printf '%-7s %8s %16s %12s %7s %13s\n' mode sprites testsprite2_fps engine_fps ratio ratio_range
for mode in none finish; do
    for n in "${counts[@]}"; do
        results=()
        for ((r = 0; r < rounds; ++r)); do
            # Alternate which program goes first so a drift in the machine's load falls on both.
            if ((r % 2 == 0)); then
                p=$(fps peer "$mode" "$n"); e=$(fps engine "$mode" "$n")
            else
                e=$(fps engine "$mode" "$n"); p=$(fps peer "$mode" "$n")
            fi
            results+=("$p $e")
        done
        printf '%s\n' "${results[@]}" | python3 -c '
import statistics, sys
mode, n = sys.argv[1], sys.argv[2]
pairs = [tuple(map(float, line.split())) for line in sys.stdin if line.strip()]
ok = [(p, e) for p, e in pairs if p > 0 and e > 0]
if not ok:
    print("%-7s %8s %16s %12s %7s %13s" % (mode, n, "n/a", "n/a", "n/a", "")); sys.exit()
ratios = [e / p for p, e in ok]
print("%-7s %8s %16.1f %12.1f %7.2f %6.2f-%-6.2f" % ("nosync" if mode == "none" else mode, n,
      statistics.median(p for p, _ in ok), statistics.median(e for _, e in ok),
      statistics.median(ratios), min(ratios), max(ratios)))
' "$mode" "$n"
    done
done
