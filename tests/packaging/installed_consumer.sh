#!/usr/bin/env bash
# Installs the build tree into a fresh prefix, checks the library's names and
# links there, and builds the consumer program against it
# (build_consumers.sh).
# Usage: installed_consumer.sh CMAKE BUILD_DIR LIBDIR CC [EXTRA_FLAGS]
set -euo pipefail
cmake=$1 build=$2 libdir_name=$3 cc=$4 extra=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/rzconsumer-XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
libdir=$prefix/$libdir_name

fail() { echo "installed_consumer: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$prefix" >/dev/null

# The library under its versioned names, with the usual links.
[ -f "$libdir/librzapi.so.1.0.0" ] && [ ! -L "$libdir/librzapi.so.1.0.0" ] ||
  fail "$libdir/librzapi.so.1.0.0 is not a file"
[ "$(readlink "$libdir/librzapi.so.1")" = librzapi.so.1.0.0 ] || fail "librzapi.so.1 is not a link to librzapi.so.1.0.0"
[ "$(readlink "$libdir/librzapi.so")" = librzapi.so.1 ] || fail "librzapi.so is not a link to librzapi.so.1"
# (Outputs are read whole before grep: grep -q ending a pipe early would make
# the writer fail under pipefail.)
dynamic=$(readelf -d "$libdir/librzapi.so.1.0.0")
grep -q 'SONAME.*\[librzapi\.so\.1\]' <<<"$dynamic" || fail "the SONAME is not librzapi.so.1"

"$here/build_consumers.sh" "$prefix" "$libdir_name" "$cmake" "$cc" "$extra"
echo "installed_consumer: both builds run"
