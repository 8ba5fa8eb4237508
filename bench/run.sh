#!/usr/bin/env bash
# Builds the benchmarks and runs each, printing every figure that is judged against a limit with its
# ratio (figure over limit: at or under 1 the goal is met), and keeps all the run's figures as one CSV
# (machine, commit, date, program, benchmark, figure, value) in bench/results/. The drawing benchmarks
# run on Xvfb's software renderer (Mesa llvmpipe) when there is no display; then the weak renderer's
# table (bench/frames_table.py): the screens players see most with llvmpipe held to 1, 2 and 4 threads
# and every stage at 1920x1080 with dynamic resolution, kept as bench/results/<stamp>-<commit>-frames.csv.
# Given a second build folder (the code before a change, e.g. a checkout of an older commit built with
# `cmake --build B --target desktop_frame_bench ringdive`), the table holds its frames too,
# in interleaved runs, and bench/looks.sh compares the two builds' screenshots pixel by pixel. The web
# engine's frame is set against the native one's when tools/web-build.sh has built it for node
# (bench/node_engine.py), its first visit's size against 700,000 bytes, and the ghost's share of a
# stage frame measured in the browser too (bench/web_ghost.js). Installs Debian's libbullet-dev, which
# only the comparison of the physics world with Bullet uses.
# Usage: bench/run.sh [build-folder] [before-build-folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
before=${2:-}

if ! dpkg-query -W -f='${Status}' libbullet-dev 2>/dev/null | grep -q "install ok installed"; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  echo "installing: libbullet-dev (for the comparison with Bullet)"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends libbullet-dev
fi
tools/install-deps.sh

benches=(store_bench physics_bench sim_bench bullet_bench desktop_frame_bench desktop_ghost_bench)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${benches[@]}" engine_frames ringdive picture_diff >/dev/null

commit=$(git rev-parse --short HEAD 2>/dev/null || echo unknown)
[ -n "$(git status --porcelain --untracked-files=no 2>/dev/null)" ] && commit="$commit+changes"
machine="$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//') x$(nproc)"
stamp=$(date -u +%Y%m%d-%H%M%S)
mkdir -p bench/results
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

lines=()
for b in "${benches[@]}"; do
  run=("$build/$b" --benchmark_color=false --benchmark_counters_tabular=false
       --benchmark_out="$work/$b.json" --benchmark_out_format=json)
  if [[ "$b" = desktop_* ]] && [ -z "${DISPLAY:-}" ]; then
    run=(xvfb-run -a -s '-screen 0 1920x1080x24' "${run[@]}")
  fi
  "${run[@]}" >"$work/$b.txt" 2>/dev/null || echo "$b: ended with an error; see its figures below"
  # lines the programs print themselves after the table ("... ratio: 0.70")
  while IFS= read -r l; do lines+=(--line "$b=$l"); done < <(grep -E '^[^B].* ratio: [0-9.]+$' "$work/$b.txt" || true)
done

# The weak renderer: llvmpipe held to 1, 2 and 4 threads (a low-end phone's GPU stands in), each whole
# frame against 16.7 ms, before and after when given the build before.
echo "== the weak renderer's table; load average now: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"
table=("python3" bench/frames_table.py "bench/results/$stamp-$commit-frames.csv" "$build/desktop_frame_bench")
[ -n "$before" ] && table+=("$before/desktop_frame_bench")
[ -z "${DISPLAY:-}" ] && table=(xvfb-run -a -s '-screen 0 1920x1080x24' "${table[@]}")
"${table[@]}" || echo "frames_table: ended with an error"
if [ -n "$before" ]; then
  echo "== screenshots before and after (bench/results/looks/)"
  bench/looks.sh "$before" "$build" bench/results/looks || echo "looks.sh: ended with an error"
fi

# The web engine against native (after tools/web-build.sh, which builds engine_frames for node).
if [ -f build-web/engine_frames.js ]; then
  while IFS= read -r l; do
    case "$l" in *" ratio: "*) lines+=(--line "node_engine=$l") ;; *) echo "$l" ;; esac
  done < <(python3 bench/node_engine.py "$build/engine_frames" build-web/engine_frames.js || true)
else
  echo "node_engine: no build-web/engine_frames.js; run tools/web-build.sh for the web engine's figures"
fi
# The web game's first visit, gzipped, against 700,000 bytes (bench/web_budgets.sh has its other budgets).
if [ -f build-web/site/index.html ]; then
  while IFS= read -r l; do
    case "$l" in *" ratio: "*) lines+=(--line "web_budgets=$l") ;; *) echo "$l" ;; esac
  done < <(bench/web_budgets.sh --size || true)
fi
# The ghost's share of a stage frame in the browser (the desktop's is desktop_ghost_bench's).
if [ -f build-web/site/index.html ]; then
  while IFS= read -r l; do
    case "$l" in *" ratio: "*) lines+=(--line "web_ghost=$l") ;; *) echo "$l" ;; esac
  done < <(node bench/web_ghost.js Lv1 Lv10 Lv19 || echo "web_ghost: ended with an error")
fi

# Dynamic resolution in a phone's browser with its CPU slowed: where the world's scale settles and the
# frame rate it keeps (after tools/web-build.sh).
if [ -f build-web/site/index.html ]; then
  node bench/web_resolution.js || echo "web_resolution: ended with an error"
fi

csv="bench/results/$stamp-$commit.csv"
echo "== $machine, commit $commit"
python3 bench/results_table.py "$csv" "$machine" "$commit" "$work"/*.json "${lines[@]}"
echo "== every figure: $csv"
