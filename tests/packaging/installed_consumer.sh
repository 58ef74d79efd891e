#!/usr/bin/env bash
# Installs the build tree into a fresh prefix and builds a small C program
# against it twice, with pkg-config and with find_package(rzapi CONFIG); both
# must run and print the first profile of a fresh device.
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

export PKG_CONFIG_PATH=$libdir/pkgconfig
# shellcheck disable=SC2046,SC2086
"$cc" -std=c99 -Wall -Wextra -Werror -pedantic $extra "$here/consumer/consumer.c" \
  $(pkg-config --cflags --libs rzapi) -Wl,-rpath,"$libdir" -o "$work/by_pkgconfig" ||
  fail "the pkg-config build failed"

"$cmake" -S "$here/consumer" -B "$work/by_cmake" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_C_FLAGS="$extra" -DCMAKE_EXE_LINKER_FLAGS="$extra" >/dev/null ||
  fail "find_package(rzapi CONFIG) failed"
"$cmake" --build "$work/by_cmake" >/dev/null || fail "the find_package build failed"

for program in "$work/by_pkgconfig" "$work/by_cmake/consumer"; do
  dynamic=$(readelf -d "$program")
  grep -q 'NEEDED.*\[librzapi\.so\.1\]' <<<"$dynamic" || fail "$program does not need librzapi.so.1"
  root=$(mktemp -d "$work/root-XXXXXX")
  out=$(RZ_ROOT=$root "$program") || fail "$program exited with $?"
  [ "$out" = "1 Default" ] || fail "$program printed '$out'"
done
echo "installed_consumer: both builds run"
