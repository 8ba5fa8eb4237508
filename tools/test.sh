#!/usr/bin/env bash
# Builds Ringdive and runs every test. The README's test command.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
# The build type players get (the README's default build and the package's), so CI tests what ships.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
# The web game: built with emscripten into build-web/site, then played in Chromium as a phone.
tools/web-build.sh build
(cd tests/web && node --test)
# The same suite under AddressSanitizer + UBSan, the threaded parts under ThreadSanitizer, and a short
# run of every fuzz target.
tools/sanitize.sh
