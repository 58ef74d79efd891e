#!/usr/bin/env bash
# Builds a small C program of somebody else's against the library installed
# below PREFIX twice, with pkg-config and with find_package(rzapi CONFIG);
# both must need librzapi.so.1, run, and print the first profile of a fresh
# device ("1 Default").
# Usage: build_consumers.sh PREFIX LIBDIR CMAKE CC [EXTRA_FLAGS]
set -euo pipefail
prefix=$1 libdir=$1/$2 cmake=$3 cc=$4 extra=${5:-}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/rzconsumers-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "build_consumers: $*" >&2; exit 1; }

export PKG_CONFIG_PATH=$libdir/pkgconfig
# shellcheck disable=SC2046,SC2086
"$cc" -std=c99 -Wall -Wextra -Werror -pedantic $extra "$here/consumer/consumer.c" \
  $(pkg-config --cflags --libs rzapi) -Wl,-rpath,"$libdir" -o "$work/by_pkgconfig" ||
  fail "the pkg-config build against $prefix failed"

"$cmake" -S "$here/consumer" -B "$work/by_cmake" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_USE_SYSTEM_PACKAGE_REGISTRY=OFF -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF \
  -DCMAKE_C_COMPILER="$cc" -DCMAKE_C_FLAGS="$extra" -DCMAKE_EXE_LINKER_FLAGS="$extra" >/dev/null ||
  fail "find_package(rzapi CONFIG) below $prefix failed"
"$cmake" --build "$work/by_cmake" >/dev/null || fail "the find_package build against $prefix failed"
grep -q "^rzapi_DIR:PATH=$prefix/" "$work/by_cmake/CMakeCache.txt" ||
  fail "find_package found another rzapi: $(grep '^rzapi_DIR' "$work/by_cmake/CMakeCache.txt")"

for program in "$work/by_pkgconfig" "$work/by_cmake/consumer"; do
  # (Outputs are read whole before grep: grep -q ending a pipe early would
  # make the writer fail under pipefail.)
  dynamic=$(readelf -d "$program")
  grep -q 'NEEDED.*\[librzapi\.so\.1\]' <<<"$dynamic" || fail "$program does not need librzapi.so.1"
  root=$(mktemp -d "$work/root-XXXXXX")
  out=$(RZ_ROOT=$root LD_LIBRARY_PATH=$libdir "$program") || fail "$program exited with $?"
  [ "$out" = "1 Default" ] || fail "$program printed '$out'"
done
echo "build_consumers: the pkg-config and the find_package build against $prefix run"
