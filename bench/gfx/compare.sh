#!/usr/bin/env bash
# Sprite throughput of our GL renderer beside SDL's testsprite2 at the same sprite count and size (32 x 32)
# on a 720 x 1280 off-screen frame: prints both frame rates and their ratio per count.
#   bench/gfx/compare.sh [build-folder] [count...]     (default: build, 1000 5000 10000 20000)
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-build}
shift || true
counts=("$@")
[[ ${#counts[@]} -gt 0 ]] || counts=(1000 5000 10000 20000)
[[ "$build" = /* ]] || build="$root/$build"
ours="$build/bin/bench_gfx_sprites"
peer_dir=/usr/libexec/installed-tests/SDL2
[[ -x "$ours" ]] || { echo "compare.sh: build $ours first (cmake --build $build --target bench_gfx_sprites)" >&2; exit 1; }
[[ -x "$peer_dir/testsprite2" ]] || { echo "compare.sh: install libsdl2-tests (scripts/install-deps)" >&2; exit 1; }
export SDL_VIDEODRIVER=offscreen

printf '%8s %14s %14s %8s\n' sprites testsprite2_fps engine_fps ratio
for n in "${counts[@]}"; do
    # testsprite2 prints "... frames per second" every 5 s; take the last report of an 11 s run.
    peer=$(cd "$peer_dir" && timeout -s INT 11 ./testsprite2 --renderer opengles2 --geometry 720x1280 "$n" 2>&1 |
        grep -oE '[0-9]+\.[0-9]+ frames per second' | tail -1 | cut -d' ' -f1 || true)
    engine=$("$ours" --benchmark_filter="BM_SpritesFromOneSheet/$n/" --benchmark_format=json 2>/dev/null |
        python3 -c 'import json,sys; b=json.load(sys.stdin)["benchmarks"]; print("%.1f" % b[0]["fps"])')
    ratio=$(python3 -c "p='${peer:-0}'; e='$engine'; print('%.2f' % (float(e)/float(p)) if float(p or 0) > 0 else 'n/a')")
    printf '%8s %14s %14s %8s\n' "$n" "${peer:-n/a}" "$engine" "$ratio"
done
