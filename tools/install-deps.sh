#!/usr/bin/env bash
# Installs the Debian packages that building and testing Ringdive need, skipping those already present.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  # the stage authoring tool and the test that the stage scenes match their descriptions
  python3
  libgtest-dev libgmock-dev libbenchmark-dev
  nlohmann-json3-dev libglm-dev
  # the desktop game: window, OpenGL ES 3 (Mesa, llvmpipe when there is no GPU), sound, text, screenshots
  libglfw3-dev libgles-dev libgl1-mesa-dri libglx-mesa0 libegl-mesa0 libopenal-dev libstb-dev fonts-dejavu-core
  # the icon maker's PNGs, deflated by zlib
  zlib1g-dev
  # its tests: a virtual screen, and clicks sent to it as a hand makes them
  xvfb xauth libxtst-dev
  # the sanitizer builds and the fuzz targets (clang with its sanitizer and libFuzzer runtimes)
  clang libclang-rt-14-dev
  # checking the installed desktop entry, and the Debian package (dpkg-shlibdeps works out its dependencies)
  desktop-file-utils dpkg-dev
  # the web game (tools/web-build.sh, tools/web-serve.sh) and its browser tests (tests/web)
  emscripten chromium python3
  # tools/web-serve.sh --lan: the address as a QR code for a phone's camera
  qrencode
  # the web game's fonts, cut at build time to the letters its texts use (pyftsubset)
  fonttools
)
# Node and npm from Debian, unless the machine has them already from elsewhere (their packages would
# then conflict with the node installed).
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  echo "installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser tests drive the system's Chromium through playwright-core, at the version the lock file
# names (it downloads no browser); installed again only when the lock file changes.
web_tests="$(cd "$(dirname "$0")/../tests/web" && pwd)"
if ! cmp -s "$web_tests/package-lock.json" "$web_tests/node_modules/.ringdive-lock"; then
  (cd "$web_tests" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$web_tests/package-lock.json" "$web_tests/node_modules/.ringdive-lock"
fi
