#!/usr/bin/env bash
# The public header compiles as C99, C11 and C++ with every warning an error,
# freestanding (so only the compiler's own stddef.h and stdint.h are seen and
# nothing of the C library fills a gap), and its layout assertion refuses a
# false condition in each of them.
# Usage: header_standards.sh CC CXX INCLUDE_DIR
set -euo pipefail
cc=$1 cxx=$2 include=$3
work=$(mktemp -d "${TMPDIR:-/tmp}/rzheader-XXXXXX")
trap 'rm -rf "$work"' EXIT

printf '#include <rzapi.h>\nint main(void) { return RZ_SUCCESS; }\n' >"$work/ok.c"
printf '#include <rzapi.h>\nRZ_STATIC_ASSERT(sizeof(RZLtv) == 7, "refused");\nint main(void) { return 0; }\n' \
  >"$work/false.c"
cp "$work/ok.c" "$work/ok.cpp"
cp "$work/false.c" "$work/false.cpp"

failed=0
check() {  # LABEL COMPILER STD SUFFIX
  local flags=(-std="$3" -ffreestanding -Wall -Wextra -Werror -pedantic -I"$include" -fsyntax-only)
  if ! "$2" "${flags[@]}" "$work/ok.$4" 2>"$work/err"; then
    echo "header_standards: $1 ($3) does not compile the header:" >&2
    cat "$work/err" >&2
    failed=1
  fi
  if "$2" "${flags[@]}" "$work/false.$4" 2>/dev/null; then
    echo "header_standards: $1 ($3) accepts a false RZ_STATIC_ASSERT" >&2
    failed=1
  fi
}
check C "$cc" c99 c
check C "$cc" c11 c
check C++ "$cxx" c++11 cpp
check C++ "$cxx" c++20 cpp
[ "$failed" -eq 0 ] && echo "header_standards: C99, C11, C++11 and C++20 compile the header"
exit "$failed"
