#!/usr/bin/env bash
# Measures a frame of stage 1 in the desktop game at 1280x720 on Xvfb's software renderer (Mesa
# llvmpipe), the slowest machine the game must stay smooth on, and prints the figure against the
# 16.7 ms of a 60 Hz frame. Usage: bench/frame_time.sh [build-folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target desktop_frame_bench >/dev/null
run=("$build/desktop_frame_bench" --benchmark_color=false --benchmark_filter=BM_StageFrame)
if [ -z "${DISPLAY:-}" ]; then
  run=(xvfb-run -a -s '-screen 0 1280x720x24' "${run[@]}")
fi
"${run[@]}" 2>/dev/null | grep -E '^BM_|ratio|_ms' || { echo "the benchmark did not run (no display?)" >&2; exit 1; }
