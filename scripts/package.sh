#!/usr/bin/env bash
# Builds the Debian packages (cmake/Packaging.cmake): librzapi1, librzapi-dev,
# python3-rzapi and rz-tools. The normal optimised build (RelWithDebInfo;
# CPack strips the files it packs), configured for the /usr prefix
# (GNUInstallDirs then puts the libraries in lib/<multiarch>), packed by
# CPack, the library's symbols checked against librzapi1's symbols file
# (dpkg-gensymbols), then lintian, which fails the script on any error or
# warning. Prints the packages' paths last.
#
# It installs only what the build lacks and upgrades nothing on the machine
# (scripts/setup.sh --no-upgrades build); lintian runs from a private copy
# when the machine has none (scripts/lintian.sh).
#
# Usage: [JOBS=N] scripts/package.sh [BUILD_DIR]      (default build-package)
# Install them with: apt-get install ./build-package/package/*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-package}
scripts/setup.sh --no-upgrades build
scripts/lintian.sh --fetch >/dev/null

jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr -DRZ_WERROR=ON \
  -DRZ_BUILD_TESTS=OFF -DRZ_BUILD_BENCH=OFF >/dev/null
cmake --build "$dir" -j"$jobs"
rm -f "$dir"/package/*.deb
(cd "$dir" && cpack --config CPackConfig.cmake >/dev/null)
debs=("$dir"/package/*.deb)
[ ${#debs[@]} -eq 4 ] || { echo "package: cpack made ${#debs[@]} packages, not 4" >&2; exit 1; }

tests/packaging/check_symbols.sh "$dir"/package/librzapi1_*.deb cmake/debian/librzapi1.symbols
scripts/lintian.sh --fail-on error,warning --info "${debs[@]}"
printf '%s\n' "${debs[@]}"
