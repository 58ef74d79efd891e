#!/usr/bin/env bash
# Downloads Debian's current kernel package (the one linux-image-amd64
# depends on) into the test machine's cache, without installing it: the
# virtual machine of tests/vm boots that kernel. Prints the .deb's path.
# Safe to run again: a package already in the cache is not fetched twice.
# Usage: scripts/vm/fetch_kernel.sh   (cache: $RZ_VM_CACHE, default /var/cache/rz-vm)
set -euo pipefail
cache=${RZ_VM_CACHE:-/var/cache/rz-vm}

# The current kernel package and its version, or nothing when apt's package
# lists do not know linux-image-amd64.
current() {
  local package
  package=$(apt-cache depends linux-image-amd64 2>/dev/null |
    awk '$1 == "Depends:" && $2 ~ /^linux-image-.*-amd64$/ { print $2; exit }')
  [ -n "$package" ] || return 0
  echo "$package $(apt-cache policy "$package" | awk '$1 == "Candidate:" { print $2 }')"
}

# Downloads PACKAGE VERSION into the cache; false when apt cannot.
download() {
  local deb="$cache/${1}_${2//:/%3a}_amd64.deb" tmp
  tmp=$(mktemp -d "$cache/.fetch.XXXXXX")
  # As root apt would otherwise warn that its sandbox user cannot write here.
  if (cd "$tmp" && apt-get download -qq -o APT::Sandbox::User=root "$1=$2"); then
    mv "$tmp"/*.deb "$deb"
    rm -rf "$tmp"
    # Only the current kernel is kept.
    find "$cache" -maxdepth 1 -name 'linux-image-*_amd64.deb' ! -name "${deb##*/}" -delete
    echo "$deb"
  else
    rm -rf "$tmp"
    return 1
  fi
}

mkdir -p "$cache" 2>/dev/null && [ -w "$cache" ] || {
  echo "fetch_kernel: cannot write $cache (run as root, or set RZ_VM_CACHE)" >&2
  exit 1
}
read -r package version < <(current) || true
if [ -n "${package:-}" ] && [ -s "$cache/${package}_${version//:/%3a}_amd64.deb" ]; then
  echo "$cache/${package}_${version//:/%3a}_amd64.deb"
  exit 0
fi
if [ -n "${package:-}" ] && download "$package" "$version" 2>/dev/null; then
  exit 0
fi
# Package lists that are missing or older than the archive: read them anew
# (as root), then try once more.
if [ "$(id -u)" -eq 0 ]; then
  apt-get update -qq
  read -r package version < <(current) || true
  if [ -n "${package:-}" ] && download "$package" "$version"; then
    exit 0
  fi
fi
# Offline: a kernel fetched before will do.
kept=$(ls -1 "$cache"/linux-image-*_amd64.deb 2>/dev/null | sort -V | tail -n 1 || true)
if [ -n "$kept" ]; then
  echo "$kept"
  exit 0
fi
echo "fetch_kernel: apt cannot download linux-image-amd64's kernel package" >&2
exit 1
