#!/usr/bin/env bash
# Downloads Debian's current kernel package (the one linux-image-amd64
# depends on) into the test machine's cache, without installing it: the
# virtual machine of tests/vm boots that kernel. Prints the .deb's path.
# Safe to run again: a package already in the cache is not fetched twice.
# Usage: scripts/vm/fetch_kernel.sh   (cache: $RZ_VM_CACHE, default /var/cache/rz-vm)
set -euo pipefail
cache=${RZ_VM_CACHE:-/var/cache/rz-vm}

package=$(apt-cache depends linux-image-amd64 2>/dev/null |
  awk '$1 == "Depends:" && $2 ~ /^linux-image-.*-amd64$/ { print $2; exit }')
if [ -z "$package" ]; then
  # No package lists (apt-get update never ran) or no such package: keep a
  # kernel fetched earlier if there is one.
  kept=$(ls -1 "$cache"/linux-image-*_amd64.deb 2>/dev/null | sort -V | tail -n 1 || true)
  if [ -n "$kept" ]; then
    echo "$kept"
    exit 0
  fi
  echo "fetch_kernel: apt knows no linux-image-amd64 (run apt-get update first)" >&2
  exit 1
fi
version=$(apt-cache policy "$package" | awk '$1 == "Candidate:" { print $2 }')
deb="$cache/${package}_${version//:/%3a}_amd64.deb"
if [ -s "$deb" ]; then
  echo "$deb"
  exit 0
fi

mkdir -p "$cache"
tmp=$(mktemp -d "$cache/.fetch.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
# Downloads as root would otherwise warn that apt's sandbox user cannot
# write the folder.
(cd "$tmp" && apt-get download -qq -o APT::Sandbox::User=root "$package=$version")
mv "$tmp"/*.deb "$deb"
echo "$deb"
