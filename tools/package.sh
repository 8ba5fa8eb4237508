#!/usr/bin/env bash
# Builds the Debian package of Ringdive: a Release build of its own in build-package/, installed under
# /usr by CPack, with its dependencies worked out from the libraries the programs link.
# Prints the package's file name; install it with `sudo apt install ./<file>.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DRINGDIVE_TESTS=OFF -DRINGDIVE_BENCH=OFF \
      -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build build-package -j"$(nproc)"
rm -f build-package/ringdive_*.deb
(cd build-package && cpack -G DEB >/dev/null)
deb=$(ls build-package/ringdive_*.deb)
dpkg-deb --field "$deb" Package Version Architecture Installed-Size Depends
echo "$deb"
