#!/usr/bin/env bash
# Serves the built web game (tools/web-build.sh) on the loopback address for a person to try it, and
# prints the address. Usage: tools/web-serve.sh [port]   (default 8765; Ctrl+C stops it)
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8765}
site=build-web/site
[ -f "$site/index.html" ] || { echo "web-serve: no site yet; run tools/web-build.sh" >&2; exit 1; }
echo "Ringdive is at http://127.0.0.1:$port/"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
