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
  # its tests: a virtual screen, and clicks sent to it as a hand makes them
  xvfb xauth libxtst-dev
  # checking the installed desktop entry, and the Debian package (dpkg-shlibdeps works out its dependencies)
  desktop-file-utils dpkg-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
echo "installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
