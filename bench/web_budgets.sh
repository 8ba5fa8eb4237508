#!/usr/bin/env bash
# Prints the web game's budgets (goals, not tests): the transfer of a first visit (every file of the
# site gzipped at -9, summed; goal at most 700 KB, 700,000 bytes; each file's brotli size beside it, what
# tools/web-serve.sh sends a browser that takes it), the time from navigation to the first
# drawn menu frame in headless Chromium on the loopback address (the launch screen itself holds the menu
# back for a set time, so the first drawn frame is given too), the first frame of a first visit on a
# "Fast 3G" line with a 4x slower CPU (goal under 6 s), and a stage frame's engine time on the web
# against the desktop's on the same machine.
# Usage: bench/web_budgets.sh [--size]   (after tools/web-build.sh; builds the desktop benchmark itself;
#        --size: the first visit's transfer alone, as bench/run.sh keeps it)
set -euo pipefail
cd "$(dirname "$0")/.."
site=build-web/site
[ -f "$site/index.html" ] || { echo "web_budgets: no site yet; run tools/web-build.sh" >&2; exit 1; }

total=0
while IFS= read -r f; do
  size=$(gzip -9c "$f" | wc -c)
  br=$(node -e 'const z = require("zlib"); const b = require("fs").readFileSync(process.argv[1]);
    console.log(z.brotliCompressSync(b, { params: { [z.constants.BROTLI_PARAM_QUALITY]: 11 } }).length)' "$f")
  total=$((total + size))
  printf '  %-28s %9d bytes gzipped, %9d brotli\n' "${f#"$site"/}" "$size" "$br"
done < <(find "$site" -type f | sort)
awk -v t="$total" 'BEGIN { printf "first visit transfer: %d bytes gzipped (goal at most 700,000)\n", t;
                           printf "web first visit over goal ratio: %.3f\n", t / 700000 }'
[ "${1:-}" = --size ] && exit 0

node bench/web_budgets.js
bench/frame_time.sh | grep -E 'engine_ms|BM_' | sed 's/^/desktop: /'
