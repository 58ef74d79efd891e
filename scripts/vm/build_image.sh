#!/usr/bin/env bash
# Builds what the test virtual machine boots, under BUILD/vm/, each part
# cached by its inputs so that a repeated run rebuilds nothing:
#   kernel-VERSION/vmlinux        Debian's kernel, uncompressed: QEMU starts it
#                                 at its PVH entry, which skips the slow
#                                 decompression under TCG
#   kernel-VERSION/modules.cpio   the wireless modules and the order to load them
#   system-HASH.cpio              busybox, hostapd, wpa_supplicant, iw, fonts
#   project-HASH.cpio             the project's programs from BUILD/bin
# The initramfs is these archives one after the other (the kernel unpacks
# each in turn), followed by the scenario's own archive (scripts/vm/run.sh).
# Prints "kernel PATH" and one "initrd PATH" line per archive.
# Usage: scripts/vm/build_image.sh BUILD
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:?usage: build_image.sh BUILD}" && pwd)
out="$build/vm"
mkdir -p "$out"

# The modules the scenario needs, in load order, with their parameters; their
# dependencies come from the kernel's own modules.dep.
wireless_modules=(rfkill cfg80211 libarc4 mac80211 "mac80211_hwsim radios=4")
# The host programs inside the machine: the access points, the station's
# supplicant, its command-line client (to look at it) and the radio tool.
system_programs=(/usr/sbin/hostapd /usr/sbin/wpa_supplicant /usr/sbin/wpa_cli /usr/sbin/iw)
system_packages=(busybox-static hostapd wpasupplicant iw fonts-dejavu-core)
fonts=(DejaVuSansCondensed.ttf DejaVuSansCondensed-Bold.ttf DejaVuSansMono.ttf
  DejaVuSansMono-Bold.ttf DejaVuSerifCondensed.ttf DejaVuSerifCondensed-Bold.ttf)
font_dir=/usr/share/fonts/truetype/dejavu
project_programs=(rzcardd rzctl rzmon rzui)

fail() {
  echo "build_image: $*" >&2
  exit 1
}

# An archive of the folder's contents, owned by root, written atomically.
pack() {
  local dir=$1 file=$2
  (cd "$dir" && find . -mindepth 1 | LC_ALL=C sort | busybox cpio -o -H newc -R 0:0 2>/dev/null) >"$file.tmp"
  mv "$file.tmp" "$file"
}

# Copies an executable and every shared library it loads (the dynamic loader
# too) into ROOT at the same paths. Debugging sections are left behind: they
# would make the archive ten times larger.
copy_with_libraries() {
  local root=$1 file=$2 lib
  mkdir -p "$root$(dirname "$file")"
  objcopy --strip-debug "$file" "$root$file"
  for lib in $(ldd "$file" | awk '$2 == "=>" && $3 ~ /^\// { print $3 } $1 ~ /^\// { print $1 }'); do
    [ -e "$root$lib" ] && continue
    mkdir -p "$root$(dirname "$lib")"
    objcopy --strip-debug "$(readlink -f "$lib")" "$root$lib"
  done
}

hash_of() { sha256sum | cut -c1-16; }

# --- the kernel -------------------------------------------------------------
deb=$("$here/fetch_kernel.sh") || fail "no kernel package (run scripts/setup.sh)"
kernel_dir="$out/kernel-$(basename "$deb" .deb)"
if [ ! -e "$kernel_dir/ready" ]; then
  rm -rf "$out"/kernel-*
  tmp="$kernel_dir.tmp"
  mkdir -p "$tmp/unpacked" "$tmp/root/lib/modules"
  dpkg-deb -x "$deb" "$tmp/unpacked"
  image=$(ls "$tmp"/unpacked/boot/vmlinuz-*)
  release=${image##*/vmlinuz-}
  # The compressed kernel is the decompressor followed by one xz stream.
  offset=$(LC_ALL=C grep -obUaP '\xfd7zXZ\x00' "$image" | head -n 1 | cut -d: -f1)
  [ -n "$offset" ] || fail "$image is not an xz-compressed kernel"
  tail -c +$((offset + 1)) "$image" >"$tmp/vmlinux.xz"
  xz --single-stream -dc "$tmp/vmlinux.xz" >"$tmp/vmlinux"
  rm "$tmp/vmlinux.xz"
  tree="$tmp/unpacked/lib/modules/$release"
  depmod -b "$tmp/unpacked" "$release"
  modules_out="$tmp/root/lib/modules"
  : >"$modules_out/load"
  for entry in "${wireless_modules[@]}"; do
    name=${entry%% *}
    params=${entry#"$name"}
    line=$(grep -E "(^|/)$name\.ko(\.xz)?:" "$tree/modules.dep") ||
      fail "kernel $release has no module $name"
    # modules.dep lists dependencies nearest first: load from the far end.
    files=$(echo "${line#*:}" | tr ' ' '\n' | tac | grep .; echo "${line%%:*}")
    for f in $files; do
      base=$(basename "$f")
      base=${base%.xz}
      grep -q "^$base\( \|$\)" "$modules_out/load" && continue
      case "$f" in
        *.xz) xz -dc "$tree/$f" >"$modules_out/$base" ;;
        *) cp "$tree/$f" "$modules_out/$base" ;;
      esac
      if [ "${f%%:*}" = "${line%%:*}" ]; then echo "$base$params" >>"$modules_out/load"; else echo "$base" >>"$modules_out/load"; fi
    done
  done
  pack "$tmp/root" "$tmp/modules.cpio"
  rm -rf "$tmp/unpacked" "$tmp/root"
  touch "$tmp/ready"
  mv "$tmp" "$kernel_dir"
fi

# --- the system's programs --------------------------------------------------
for p in "${system_packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
    fail "package $p is not installed (run scripts/setup.sh)"
done
system_key=$( (dpkg-query -W "${system_packages[@]}"; sha256sum "$0") | hash_of)
system="$out/system-$system_key.cpio"
if [ ! -e "$system" ]; then
  root=$(mktemp -d "$out/.system.XXXXXX")
  mkdir -p "$root/bin" "$root$font_dir"
  cp /bin/busybox "$root/bin/busybox"
  for p in "${system_programs[@]}"; do copy_with_libraries "$root" "$p"; done
  for f in "${fonts[@]}"; do cp "$font_dir/$f" "$root$font_dir/"; done
  rm -f "$out"/system-*.cpio
  pack "$root" "$system"
  rm -rf "$root"
fi

# --- the project's programs -------------------------------------------------
programs=()
for p in "${project_programs[@]}"; do
  [ -x "$build/bin/$p" ] || fail "$build/bin/$p is not built"
  programs+=("$build/bin/$p")
done
project_key=$( (stat -c '%n %s %Y' "${programs[@]}" "$build"/lib/*.so* 2>/dev/null; sha256sum "$0") | hash_of)
project="$out/project-$project_key.cpio"
if [ ! -e "$project" ]; then
  root=$(mktemp -d "$out/.project.XXXXXX")
  for p in "${programs[@]}"; do copy_with_libraries "$root" "$p"; done
  mkdir -p "$root/usr/bin"
  for p in "${project_programs[@]}"; do ln -s "$build/bin/$p" "$root/usr/bin/$p"; done
  rm -f "$out"/project-*.cpio
  pack "$root" "$project"
  rm -rf "$root"
fi

echo "kernel $kernel_dir/vmlinux"
echo "initrd $kernel_dir/modules.cpio"
echo "initrd $system"
echo "initrd $project"
