#!/usr/bin/env bash
# Runs Debian's lintian: the installed one, else a private copy. The private
# copy is lintian and the packages it needs that this machine lacks,
# downloaded from Debian and unpacked into a cache, never installed: nothing
# on the machine is installed or upgraded for it (installing lintian pulls
# in about 130 packages and can upgrade perl; lintian runs with the perl the
# machine has). Safe to run again: a cache of the current lintian is kept.
#
# Usage: scripts/lintian.sh LINTIAN-ARGUMENTS...
#        scripts/lintian.sh --fetch     (fills the cache only; prints its folder)
#        scripts/lintian.sh --available (exit 0 when lintian can run offline)
# Cache: $RZ_LINTIAN_CACHE, default /var/cache/rz-lintian
set -euo pipefail
cache=${RZ_LINTIAN_CACHE:-/var/cache/rz-lintian}
root=$cache/root

cached() { [ -x "$root/usr/bin/lintian" ] && [ -f "$cache/complete" ]; }

# Downloads lintian's missing packages (as apt would install them) and
# unpacks them into the cache.
fetch() {
  local tmp packages
  mkdir -p "$cache" 2>/dev/null && [ -w "$cache" ] || {
    echo "lintian.sh: cannot write $cache (run as root, or set RZ_LINTIAN_CACHE)" >&2
    return 1
  }
  packages=$(apt-get -s install --no-install-recommends lintian 2>/dev/null |
    awk '$1 == "Inst" && $3 !~ /^\[/ { print $2 }')
  if [ -z "$packages" ] && [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq
    packages=$(apt-get -s install --no-install-recommends lintian |
      awk '$1 == "Inst" && $3 !~ /^\[/ { print $2 }')
  fi
  [ -n "$packages" ] || { echo "lintian.sh: apt knows no lintian to fetch" >&2; return 1; }
  tmp=$(mktemp -d "$cache/.fetch.XXXXXX")
  # shellcheck disable=SC2086
  if ! (cd "$tmp" && apt-get download -qq -o APT::Sandbox::User=root $packages); then
    rm -rf "$tmp"
    return 1
  fi
  rm -rf "$root" "$cache/complete"
  for deb in "$tmp"/*.deb; do dpkg-deb -x "$deb" "$root"; done
  ls "$tmp" >"$cache/complete"
  rm -rf "$tmp"
}

# The private copy's Perl modules and libraries where the machine's perl and
# loader look for Debian's own.
run_private() {
  local modules
  modules=$(perl -MConfig -e 'print join ":", map { "'"$root"'$_" } @Config{qw(vendorlib vendorarch)}')
  PERL5LIB="$modules${PERL5LIB:+:$PERL5LIB}" \
    LD_LIBRARY_PATH="$root/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
    PATH="$PATH:$root/usr/bin" perl "$root/usr/bin/lintian" "$@"
}

case ${1:-} in
  --fetch)
    if command -v lintian >/dev/null 2>&1 || cached || fetch; then
      echo "$cache"
      exit 0
    fi
    exit 1 ;;
  --available)
    command -v lintian >/dev/null 2>&1 || cached
    exit ;;
esac
if command -v lintian >/dev/null 2>&1; then
  exec lintian "$@"
fi
cached || fetch >/dev/null
run_private "$@"
