#!/usr/bin/env bash
# Serves the built web game (tools/web-build.sh) for a person to try it, every file compressed and with
# its MIME type (tools/web_server.js), and prints the address.
# Usage: tools/web-serve.sh [--lan] [port]   (default port 8765; Ctrl+C stops it)
#   --lan  serves on this machine's network address instead of the loopback one, and prints that address
#          with a QR code, so a phone on the same network opens the game by pointing its camera at it.
#          Over plain HTTP the game plays, but a browser keeps the offline copy and the install for HTTPS.
set -euo pipefail
cd "$(dirname "$0")/.."
lan=0
port=8765
for arg in "$@"; do
  case "$arg" in
    --lan) lan=1 ;;
    ''|*[!0-9]*) echo "usage: tools/web-serve.sh [--lan] [port]" >&2; exit 2 ;;
    *) port=$arg ;;
  esac
done
site=build-web/site
[ -f "$site/index.html" ] || { echo "web-serve: no site yet; run tools/web-build.sh" >&2; exit 1; }
command -v node >/dev/null || { echo "web-serve: node is missing; run tools/install-deps.sh" >&2; exit 1; }

host=127.0.0.1
if [ "$lan" = 1 ]; then
  # The address of the route out (the network a phone shares with this machine), else the first one.
  host=$(ip -4 route get 1.1.1.1 2>/dev/null | sed -n 's/.* src \([0-9.]*\).*/\1/p' | head -n1)
  [ -n "$host" ] || host=$(hostname -I 2>/dev/null | tr ' ' '\n' | grep -v '^127\.' | grep -E '^[0-9.]+$' | head -n1 || true)
  [ -n "$host" ] || { echo "web-serve: this machine has no network address to serve on" >&2; exit 1; }
fi
url="http://$host:$port/"
echo "Ringdive is at $url"
if [ "$lan" = 1 ]; then
  if command -v qrencode >/dev/null; then
    qrencode -t ANSIUTF8 -m 2 "$url"
  else
    echo "(no QR code: qrencode is missing; run tools/install-deps.sh)"
  fi
  echo "Over plain HTTP the game plays; playing offline and installing it need HTTPS (see the README)."
fi
exec node tools/web_server.js --site "$site" --host "$host" --port "$port"
