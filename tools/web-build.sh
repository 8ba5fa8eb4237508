#!/usr/bin/env bash
# Builds the game for the browser into build-web/site/: our page, ringdive.js + .wasm + .data (the
# game's data and fonts), the web app manifest, the icons, a maskable one among them (painted by the
# game's own art code, with ringdive-icon from the desktop build) and the service worker, whose cache is
# named after a hash of every other file so a new build replaces the old one whole.
# Usage: tools/web-build.sh [native-build-folder]   (the folder ringdive-icon is built in; default build)
set -euo pipefail
cd "$(dirname "$0")/.."
native=${1:-build}
web=build-web
# At most 8 jobs: the machine may be shared.
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
site=$web/site
# em++ 3.1.6 finds its JavaScript tools through Debian's node modules.
export NODE_PATH=/usr/share/nodejs
command -v emcmake >/dev/null || { echo "web-build: emscripten is missing; run tools/install-deps.sh" >&2; exit 1; }

cmake -S . -B "$native" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$native" -j"$jobs" --target ringdive-icon >/dev/null
emcmake cmake -S . -B "$web" -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O3 -DNDEBUG" \
  -DRINGDIVE_TESTS=OFF -DRINGDIVE_BENCH=OFF >/dev/null
cmake --build "$web" -j"$jobs" --target ringdive ringdive-sim engine_frames

rm -rf "$site"
mkdir -p "$site/icons"
cp "$web"/ringdive.js "$web"/ringdive.wasm "$web"/ringdive.data "$site/"
cp platform/hosts/web/page/index.html "$site/"
# In 256 colours (indexed PNGs): less than half the bytes of a first visit's icons, and only their
# antialiased edges move, by a level or two.
for size in 192 512; do "$native/ringdive-icon" --palette "$size" "$site/icons/icon-$size.png"; done
# For launchers that cut their own shape out of the icon (Android's circles and squircles): one size,
# which they scale, keeps the first visit small.
"$native/ringdive-icon" --palette --maskable 512 "$site/icons/icon-maskable-512.png"
cat >"$site/manifest.webmanifest" <<'JSON'
{
  "id": "./",
  "name": "Ringdive",
  "short_name": "Ringdive",
  "description": "Dive to charge a jump and leap through rings.",
  "start_url": "./",
  "scope": "./",
  "display": "standalone",
  "orientation": "landscape",
  "background_color": "#0b4f7a",
  "theme_color": "#0b4f7a",
  "icons": [
    { "src": "icons/icon-192.png", "sizes": "192x192", "type": "image/png", "purpose": "any" },
    { "src": "icons/icon-512.png", "sizes": "512x512", "type": "image/png", "purpose": "any" },
    { "src": "icons/icon-maskable-512.png", "sizes": "512x512", "type": "image/png", "purpose": "maskable" }
  ]
}
JSON

# The worker caches every file but itself, and the folder's own address (what a home-screen icon opens).
files=$(cd "$site" && find . -type f | sed 's#^\./##' | sort)
version=$(cd "$site" && sha256sum $files | sha256sum | cut -c1-16)
list=$( { echo "./"; echo "$files"; } | sed 's/.*/"&"/' | paste -sd, )
sed -e "s/@VERSION@/$version/" -e "s#@FILES@#[$list]#" platform/hosts/web/page/sw.js >"$site/sw.js"
echo "web-build: $site (build $version)"
