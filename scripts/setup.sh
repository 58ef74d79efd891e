#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build, run and test the
# project. Safe to run again: it installs only missing packages (dpkg-query
# says which), without their recommendations, and never upgrades one that is
# installed already.
#
# Usage: scripts/setup.sh [--no-upgrades] [build]
#   build          only what the build needs (scripts/package.sh)
#   --no-upgrades  refuse when installing a missing package would also upgrade
#                  an installed one (a dependency that wants a newer version);
#                  the packages it would upgrade are named and nothing changes
set -euo pipefail
here=$(dirname "$0")

strict=0
if [ "${1:-}" = --no-upgrades ]; then
  strict=1
  shift
fi
group=${1:-all}

# What the build needs: compilers, the libraries the programs link, the
# Python interpreter for the module and the Debian tools CPack packs with.
build=(
  build-essential cmake pkg-config git file dpkg-dev
  libsqlite3-dev
  libx11-dev libfreetype-dev libfontconfig-dev libpng-dev
  nlohmann-json3-dev
  libnl-3-dev libnl-genl-3-dev
  python3
)
# What running and testing it needs beside.
tests=(
  sqlite3 fontconfig fonts-dejavu-core
  wpasupplicant iproute2
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  clang libclang-rt-14-dev
  valgrind
  man-db zsh
  python3-pytest python3-venv python3-pip python3-mypy
  imagemagick
  qemu-system-x86 busybox-static hostapd iw kmod xz-utils
)
case $group in
  build) packages=("${build[@]}") ;;
  all) packages=("${build[@]}" "${tests[@]}") ;;
  *) echo "usage: scripts/setup.sh [--no-upgrades] [build]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# The test machine's kernel (tests/vm) and the packaging test's lintian:
# Debian's packages, downloaded into caches of ours, never installed on this
# machine.
fetch_caches() {
  [ "$group" = all ] || return 0
  local fetch
  for fetch in "$here/vm/fetch_kernel.sh" "$here/lintian.sh --fetch"; do
    # shellcheck disable=SC2086
    if [ "$(id -u)" -ne 0 ] && command -v sudo >/dev/null 2>&1; then
      sudo $fetch >/dev/null
    else
      $fetch >/dev/null
    fi
  done
}

if [ ${#missing[@]} -eq 0 ]; then
  fetch_caches
  exit 0
fi

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO=sudo
  else
    echo "setup: these packages are missing and this user is not root: ${missing[*]}" >&2
    exit 1
  fi
else
  SUDO=
fi
export DEBIAN_FRONTEND=noninteractive
apt_install=(apt-get install -y -qq --no-upgrade --no-install-recommends)
$SUDO apt-get update -qq
if [ "$strict" -eq 1 ]; then
  # apt-get -s marks an installed package it would upgrade as "Inst NAME [OLD]".
  upgrades=$(apt-get -s install --no-upgrade --no-install-recommends "${missing[@]}" |
    awk '$1 == "Inst" && $3 ~ /^\[/ { print $2 }' | tr '\n' ' ')
  if [ -n "$upgrades" ]; then
    echo "setup: installing ${missing[*]} would upgrade ${upgrades% }; nothing installed" >&2
    exit 1
  fi
fi
$SUDO "${apt_install[@]}" "${missing[@]}"
fetch_caches
