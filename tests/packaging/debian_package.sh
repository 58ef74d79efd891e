#!/usr/bin/env bash
# Packs the build tree as scripts/package.sh does (CPack, the four Debian
# packages of cmake/Packaging.cmake) and checks them unpacked into scratch
# roots (dpkg -x):
# - each package's control fields and control files: librzapi1 with its
#   shlibs, symbols and ldconfig trigger, no package with maintainer scripts;
#   the library's exports against the symbols file (check_symbols.sh);
# - which files each holds, so nothing lands in the wrong package;
# - librzapi1 with librzapi-dev alone: the C consumer built with pkg-config
#   and with find_package (build_consumers.sh);
# - all four: rzctl runs, the Python module loads the unpacked library and
#   carries its pytest plugin, rzinstall installs the unpacked package, the
#   user guide is where the manual pages send the reader;
# - lintian, clean of errors and warnings, where scripts/lintian.sh can run.
# The independent checks run side by side.
# Usage: debian_package.sh BUILD_DIR LIBDIR CMAKE CC
set -euo pipefail
build=$1 libdir=$2 cmake=$3 cc=$4
here=$(cd "$(dirname "$0")" && pwd)
source_dir=$(cd "$here/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/rzdeb-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "debian_package: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
version=$(dpkg-deb --field "$work"/out/librzapi1_*.deb Version)
arch=$(dpkg --print-architecture)
deb() { echo "$work/out/${1}_${version}_${2:-$arch}.deb"; }
for p in librzapi1 librzapi-dev rz-tools; do [ -f "$(deb $p)" ] || fail "cpack made no $p"; done
[ -f "$(deb python3-rzapi all)" ] || fail "cpack made no python3-rzapi for all architectures"
[ "$(ls "$work"/out/*.deb | wc -l)" -eq 4 ] || fail "cpack made other packages: $(ls "$work/out")"

# ---- Control fields and files ------------------------------------------------
# (Outputs are read whole before grep: grep -q ending a pipe early would make
# the writer fail under pipefail.)
field() { dpkg-deb --field "$1" "$2"; }
expect_field() {  # DEB FIELD PATTERN
  [[ $(field "$1" "$2") =~ $3 ]] || fail "$(basename "$1"): $2 is '$(field "$1" "$2")', not /$3/"
}
expect_field "$(deb librzapi1)" Section '^libs$'
expect_field "$(deb librzapi1)" Depends 'libc6.*libstdc\+\+6'
expect_field "$(deb librzapi-dev)" Section '^libdevel$'
expect_field "$(deb librzapi-dev)" Depends "^librzapi1 \(= $version\)$"
expect_field "$(deb python3-rzapi all)" Depends "python3:any.*librzapi1 \(>= ${version%-*}\)"
expect_field "$(deb rz-tools)" Depends "librzapi1 \(= $version\).*libsqlite3.*libx11"
for d in "$work"/out/*.deb; do
  control=$(dpkg-deb --ctrl-tarfile "$d" | tar -t)
  for script in preinst postinst prerm postrm; do
    ! grep -qx "./$script" <<<"$control" || fail "$(basename "$d") has a $script script"
  done
done
control=$(dpkg-deb --ctrl-tarfile "$(deb librzapi1)" | tar -t)
for f in shlibs symbols triggers; do grep -qx "./$f" <<<"$control" || fail "librzapi1 has no $f"; done
triggers=$(dpkg-deb --ctrl-tarfile "$(deb librzapi1)" | tar -xO ./triggers)
[ "$triggers" = "activate-noawait ldconfig" ] || fail "librzapi1's triggers: $triggers"
"$here/check_symbols.sh" "$(deb librzapi1)" "$source_dir/cmake/debian/librzapi1.symbols" >/dev/null

# ---- What each package holds -------------------------------------------------
holds() {  # PACKAGE ARCH: the files it holds, one per line, without ./usr/
  dpkg-deb --fsys-tarfile "$(deb "$1" "${2:-}")" | tar -t | grep -v '/$' | sed 's|^\./usr/||'
}
expect_holds() {  # PACKAGE ARCH PATH...: exactly these, beside its documents
  local package=$1 architecture=$2 listed
  shift 2
  listed=$(holds "$package" "$architecture" | grep -v "^share/\(doc\|lintian/overrides\)/$package/\?" | sort)
  [ "$listed" = "$(printf '%s\n' "$@" | sort)" ] ||
    fail "$package holds:"$'\n'"$listed"$'\n'"not:"$'\n'"$(printf '%s\n' "$@" | sort)"
}
expect_holds librzapi1 "" "$libdir/librzapi.so.1.0.0" "$libdir/librzapi.so.1"
expect_holds librzapi-dev "" include/rzapi.h "$libdir/librzapi.so" "$libdir/pkgconfig/rzapi.pc" \
  "$libdir/cmake/rzapi/rzapiConfig.cmake" "$libdir/cmake/rzapi/rzapiConfigVersion.cmake" \
  "$libdir/cmake/rzapi/rzapiTargets.cmake" \
  "$(holds librzapi-dev | grep "cmake/rzapi/rzapiTargets-.*\.cmake")"
for d in "$work"/out/*.deb; do
  package=$(field "$d" Package)
  docs=$(holds "$package" "$(field "$d" Architecture)")
  for f in "share/doc/$package/copyright" "share/doc/$package/changelog.Debian.gz" \
           "share/lintian/overrides/$package"; do
    grep -qx "$f" <<<"$docs" || fail "$package lacks /usr/$f"
  done
done
python=$(holds python3-rzapi all)
for f in rzapi/__init__.py rzapi/__init__.pyi rzapi/py.typed rzapi/_exports.py \
         rzapi/pytest_plugin.py "rzapi-${version%-*}.dist-info/entry_points.txt"; do
  grep -qx "lib/python3/dist-packages/$f" <<<"$python" || fail "python3-rzapi lacks $f"
done
tools=$(holds rz-tools)
for f in bin/rzmon bin/rzcardd bin/rzctl bin/rzreg bin/rzui bin/rzinstall \
         "$libdir/rz/librzsetup.so" share/rz/device/Windows/aygshell.dll \
         share/rz/device/Windows/RPZEB52.CPL share/rz/scenarios/default.json \
         share/doc/rz-tools/user-guide.md; do
  grep -qx "$f" <<<"$tools" || fail "rz-tools lacks /usr/$f"
done
! grep -q "librzapi\|include/\|pkgconfig\|python3" <<<"$tools" || fail "rz-tools holds the library's files"
while IFS= read -r built; do
  grep -qx "share/${built#"$build/share/"}" <<<"$tools" || fail "rz-tools lacks ${built#"$build/"}"
done < <(find "$build/share/bash-completion" "$build/share/zsh" -type f 2>/dev/null)

# ---- Unpacked ------------------------------------------------------------------
unpack() {  # ROOT PACKAGE...
  local root=$1
  shift
  for p in "$@"; do
    dpkg -x "$(deb "$p" "$([ "$p" = python3-rzapi ] && echo all)")" "$root"
  done
}
unpack "$work/dev" librzapi1 librzapi-dev
unpack "$work/all" librzapi1 librzapi-dev python3-rzapi rz-tools

# The consumers against the library's two packages alone, side by side with
# the checks of the whole set and lintian.
"$here/build_consumers.sh" "$work/dev/usr" "$libdir" "$cmake" "$cc" >"$work/consumers.log" 2>&1 &
consumers=$!
lint=
if "$source_dir/scripts/lintian.sh" --available; then
  # A tree built for another prefix than /usr keeps rzapi.pc out of the
  # multiarch folder, which only cross builds look into.
  suppress=()
  [[ $libdir == lib/*-* ]] || suppress=(--suppress-tags pkg-config-unavailable-for-cross-compilation)
  "$source_dir/scripts/lintian.sh" --fail-on error,warning "${suppress[@]}" "$work"/out/*.deb \
    >"$work/lintian.log" 2>&1 &
  lint=$!
else
  echo "debian_package: lintian is not available offline (scripts/setup.sh fetches it); not run"
fi

usr=$work/all/usr
mkdir "$work/device"
RZ_ROOT=$work/device "$usr/bin/rzctl" --help >/dev/null || fail "the unpacked rzctl does not run"
found=$(PKG_CONFIG_PATH=$usr/$libdir/pkgconfig pkg-config --variable=libdir rzapi)
[ "$(cd "$found" && pwd)" = "$(cd "$usr/$libdir" && pwd)" ] || fail "rzapi.pc names $found"
loaded=$(cd "$work" && env -u RZAPI_LIBRARY PYTHONPATH="$usr/lib/python3/dist-packages" \
  LD_LIBRARY_PATH="$usr/$libdir" python3 -c 'import rzapi; print(rzapi.library_path())') ||
  fail "the unpacked Python module does not import"
[ "$(readlink -f "$loaded")" = "$(readlink -f "$usr/$libdir/librzapi.so.1")" ] ||
  [ "$loaded" = librzapi.so.1 ] || fail "the unpacked Python module loads $loaded"
plugin=$(cd "$work" && PYTHONPATH="$usr/lib/python3/dist-packages" python3 -c \
  'import importlib.metadata as m; print([e.value for e in m.entry_points(group="pytest11") if e.name == "rzapi"])')
[ "$plugin" = "['rzapi.pytest_plugin']" ] || fail "the unpacked module's pytest plugin: $plugin"
RZ_HEADLESS=1 RZ_ROOT=$work/device "$usr/bin/rzinstall" install >/dev/null ||
  fail "the unpacked rzinstall does not install the unpacked package"
[ -f "$work/device/Windows/librzapi.so.1" ] || fail "rzinstall put no librzapi.so.1 on the device"
# The manual pages, compressed and readable, point to the user guide by its
# name; the guide's pictures are beside it.
while IFS= read -r page; do
  [[ $page == *.gz ]] || fail "manual page $page is not compressed"
  man -l "$page" >/dev/null 2>&1 || fail "manual page $page does not render"
done < <(find "$usr/share/man" -type f)
grep -Eq 'user(\\)?-guide\.md' < <(zcat "$usr"/share/man/man1/*.gz) || fail "no manual page names the user guide"
while IFS= read -r picture; do
  [ -f "$usr/share/doc/rz-tools/$picture" ] || fail "the user guide's $picture is not beside it"
done < <(grep -o '([a-z0-9-]*\.png)' "$usr/share/doc/rz-tools/user-guide.md" | tr -d '()')

wait "$consumers" || { cat "$work/consumers.log" >&2; fail "the consumers do not build against librzapi-dev"; }
if [ -n "$lint" ]; then
  wait "$lint" || { cat "$work/lintian.log" >&2; fail "lintian found errors or warnings"; }
fi
echo "debian_package: the four packages hold their parts and work unpacked"
