#!/usr/bin/env bash
# Packs the build tree as scripts/package.sh does (CPack, DEB), unpacks the
# package into a scratch root (dpkg -x) and checks what it holds: the
# control fields, every part of the install layout below /usr, the manual
# pages and completions, the library's links, and that the unpacked rzctl,
# pkg-config file and Python module find the unpacked library and the
# unpacked rzinstall the unpacked package.
# Usage: debian_package.sh BUILD_DIR LIBDIR
set -euo pipefail
build=$1 libdir=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/rzdeb-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "debian_package: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$work"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb"
deb=${debs[0]}

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = rz ] || fail "Package is '$(field Package)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
# (Outputs are read whole before grep: grep -q ending a pipe early would make
# the writer fail under pipefail.)
depends=$(field Depends)
for dep in libc6 libsqlite3 libfreetype libfontconfig libpng libx11; do
  grep -q "$dep" <<<"$depends" || fail "Depends lacks $dep: $depends"
done
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t)
grep -qx './shlibs' <<<"$control" || fail "no shlibs control file"
grep -qx './triggers' <<<"$control" || fail "no triggers control file"

root=$work/root
dpkg -x "$deb" "$root"
usr=$root/usr
for f in bin/rzmon bin/rzcardd bin/rzctl bin/rzreg bin/rzui bin/rzinstall \
         "$libdir/librzapi.so.1.0.0" "$libdir/librzsetup.so" include/rzapi.h \
         "$libdir/pkgconfig/rzapi.pc" "$libdir/cmake/rzapi/rzapiConfig.cmake" \
         "$libdir/cmake/rzapi/rzapiConfigVersion.cmake" "$libdir/cmake/rzapi/rzapiTargets.cmake" \
         share/rz/device/Windows/aygshell.dll share/rz/device/Windows/RPZEB52.CPL \
         share/rz/scenarios/default.json lib/python3/dist-packages/rzapi/__init__.py \
         lib/python3/dist-packages/rzapi/_exports.py share/doc/rz/copyright \
         share/doc/rz/changelog.Debian.gz share/lintian/overrides/rz; do
  [ -f "$usr/$f" ] || fail "the package lacks /usr/$f"
done
# Manual pages compressed, each one readable; every completion the build
# installs is packed too.
while IFS= read -r page; do
  [[ $page == *.gz ]] || fail "manual page $page is not compressed"
  man -l "$page" >/dev/null 2>&1 || fail "manual page $page does not render"
done < <(find "$usr/share/man" -type f 2>/dev/null)
while IFS= read -r built; do
  [ -f "$usr/share/${built#"$build/share/"}" ] || fail "the package lacks ${built#"$build/"}"
done < <(find "$build/share/bash-completion" "$build/share/zsh" -type f 2>/dev/null)
[ "$(readlink "$usr/$libdir/librzapi.so.1")" = librzapi.so.1.0.0 ] || fail "no librzapi.so.1 link"
[ "$(readlink "$usr/$libdir/librzapi.so")" = librzapi.so.1 ] || fail "no librzapi.so link"

# The unpacked parts find each other inside the scratch root.
RZ_ROOT=$work/device "$usr/bin/rzctl" --help >/dev/null || fail "the unpacked rzctl does not run"
found=$(PKG_CONFIG_PATH=$usr/$libdir/pkgconfig pkg-config --variable=libdir rzapi)
[ "$(cd "$found" && pwd)" = "$(cd "$usr/$libdir" && pwd)" ] || fail "rzapi.pc names $found"
loaded=$(cd "$work" && PYTHONPATH=$usr/lib/python3/dist-packages python3 -c \
  'import rzapi; print(rzapi.library_path())') || fail "the unpacked Python module does not import"
[ "$(readlink -f "$loaded")" = "$(readlink -f "$usr/$libdir/librzapi.so.1")" ] ||
  fail "the unpacked Python module loads $loaded"
mkdir "$work/device"
RZ_HEADLESS=1 RZ_ROOT=$work/device "$usr/bin/rzinstall" install >/dev/null ||
  fail "the unpacked rzinstall does not install the unpacked package"
[ -f "$work/device/Windows/librzapi.so.1" ] || fail "rzinstall put no librzapi.so.1 on the device"
echo "debian_package: $(basename "$deb") holds the install layout"
