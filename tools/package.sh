#!/usr/bin/env bash
# Builds the Debian package from a clean tree: a release build of the programs,
# their help, sample and icons in a build folder of its own, then CPack.
#   tools/package.sh [BUILD_DIR]      (default build-package)
# Writes BUILD_DIR/motilab_VERSION_amd64.deb and prints its name, size and
# Depends line. Install it with: sudo apt-get install ./motilab_VERSION_amd64.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
build=${1:-build-package}
rm -rf "$build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DMOTILAB_BUILD_TESTS=OFF -DMOTILAB_BUILD_BENCH=OFF
cmake --build "$build" --parallel "$(nproc)"
(cd "$build" && cpack -G DEB)
deb=$(ls "$build"/motilab_*_amd64.deb)
echo "package: $deb ($(stat -c %s "$deb") bytes)"
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
