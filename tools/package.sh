#!/usr/bin/env bash
# Builds the Debian package of Ringdive in build-package/: an optimised build of its own, debug symbols
# stripped, laid out under /usr by CPack, its dependencies worked out from the libraries the programs link.
# JOBS sets how many compilers run at once (default: one a core). Prints the package's fields and file
# name; install it with `sudo apt install ./build-package/ringdive_<version>_<arch>.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRINGDIVE_TESTS=OFF -DRINGDIVE_BENCH=OFF \
      -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build build-package -j"${JOBS:-$(nproc)}"
rm -f build-package/ringdive_*.deb
(cd build-package && cpack -G DEB >/dev/null)
deb=$(ls build-package/ringdive_*.deb)
dpkg-deb --field "$deb" Package Version Architecture Installed-Size Depends
echo "$deb"
