#!/usr/bin/env bash
# The library in librzapi1's package exports exactly what the symbols file
# names, each with its symbol version (dpkg-gensymbols -c4: a symbol added or
# lost fails, with the difference printed).
# Usage: check_symbols.sh LIBRZAPI1_DEB SYMBOLS_FILE
set -euo pipefail
deb=$(realpath "$1") symbols=$(realpath "$2")
work=$(mktemp -d "${TMPDIR:-/tmp}/rzsymbols-XXXXXX")
trap 'rm -rf "$work"' EXIT
package=$(dpkg-deb --field "$deb" Package)
version=$(dpkg-deb --field "$deb" Version)
mkdir -p "$work/debian/$package"
dpkg-deb -x "$deb" "$work/debian/$package"
printf 'Source: rz\n\nPackage: %s\nArchitecture: any\n' "$package" >"$work/debian/control"
if ! (cd "$work" && dpkg-gensymbols -c4 -p"$package" -v"${version%-*}" -P"debian/$package" \
        -I"$symbols" -O"$work/out.symbols" >"$work/diff" 2>&1); then
  echo "check_symbols: $package's library does not export what $symbols names:" >&2
  cat "$work/diff" >&2
  exit 1
fi
echo "check_symbols: $package exports the $(grep -c '^ ' "$symbols") symbols of $(basename "$symbols")"
