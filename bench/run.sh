#!/usr/bin/env bash
# Builds the benchmarks and runs each, printing its lines that compare against the limit it is judged by
# (ratios and budgets). Usage: bench/run.sh [build-folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target store_bench physics_bench >/dev/null
for b in store_bench physics_bench; do
  echo "== $b"
  "$build/$b" --benchmark_color=false 2>/dev/null | grep -E -i 'ratio|budget|^BM_' || true
done
