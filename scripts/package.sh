#!/usr/bin/env bash
# Builds the Debian package: the normal optimised build (RelWithDebInfo; CPack
# strips the files it packs), configured for the /usr prefix
# (GNUInstallDirs then puts the libraries in lib/<multiarch>), packed by CPack
# (cmake/Packaging.cmake), then checked by lintian, which fails the script
# on any error. Prints the package's path last.
#
# Usage: [JOBS=N] scripts/package.sh [BUILD_DIR]      (default build-package)
# Install it with: apt-get install ./build-package/package/rz_VERSION-1_ARCH.deb
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-package}
scripts/setup.sh

# lintian is needed only here; install it on first use.
if ! command -v lintian >/dev/null 2>&1; then
  SUDO=
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  echo "package: installing lintian"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends lintian
fi

jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr -DRZ_WERROR=ON \
  -DRZ_BUILD_TESTS=OFF -DRZ_BUILD_BENCH=OFF >/dev/null
cmake --build "$dir" -j"$jobs"
rm -f "$dir"/package/*.deb
(cd "$dir" && cpack --config CPackConfig.cmake >/dev/null)
debs=("$dir"/package/*.deb)
deb=${debs[0]}
[ -f "$deb" ] || { echo "package: cpack made no .deb" >&2; exit 1; }

lintian --fail-on error --info "$deb"
echo "$deb"
