#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build, run and test the
# project. Safe to run again: it installs only missing packages.
set -euo pipefail

packages=(
  build-essential cmake pkg-config git
  libsqlite3-dev sqlite3
  libx11-dev libfreetype-dev libfontconfig-dev fontconfig fonts-dejavu-core libpng-dev
  nlohmann-json3-dev
  libnl-3-dev libnl-genl-3-dev
  wpasupplicant iproute2
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  clang libclang-rt-14-dev
  valgrind
  man-db zsh
  python3 python3-pytest python3-venv python3-pip python3-mypy
  imagemagick
  qemu-system-x86 busybox-static hostapd iw kmod xz-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# The test machine's kernel (tests/vm): Debian's package, downloaded into a
# cache of ours, never installed on this machine.
fetch_kernel() {
  local fetch
  fetch="$(dirname "$0")/vm/fetch_kernel.sh"
  if [ "$(id -u)" -ne 0 ] && command -v sudo >/dev/null 2>&1; then
    sudo "$fetch" >/dev/null
  else
    "$fetch" >/dev/null
  fi
}

if [ ${#missing[@]} -eq 0 ]; then
  fetch_kernel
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
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fetch_kernel
