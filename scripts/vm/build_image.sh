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

# The executables given and every shared library they load (the dynamic
# loader too), each once.
with_libraries() {
  local f
  for f in "$@"; do
    echo "$f"
    ldd "$f" | awk '$2 == "=>" && $3 ~ /^\// { print $3 } $1 ~ /^\// { print $1 }'
  done | awk '!seen[$0]++'
}

# Copies files into ROOT at the same paths. Debugging sections are left
# behind: they would make the archive ten times larger.
copy_stripped() {
  local root=$1 f
  shift
  for f in "$@"; do
    mkdir -p "$root$(dirname "$f")"
    objcopy --strip-debug "$(readlink -f "$f")" "$root$f"
  done
}

# A key that changes with any of the files (and with this script).
key_of() { (stat -L -c '%n %s %Y' "$@"; sha256sum "$0") | sha256sum | cut -c1-16; }


# --- the kernel -------------------------------------------------------------
# The compressed kernel is its decompressor followed by one xz stream.
extract_vmlinux() {
  local image=$1 to=$2 offset
  offset=$(LC_ALL=C grep -obUaP '\xfd7zXZ\x00' "$image" | head -n 1 | cut -d: -f1)
  [ -n "$offset" ] || fail "$image is not an xz-compressed kernel"
  tail -c +$((offset + 1)) "$image" >"$to.xz"
  xz --single-stream -dc "$to.xz" >"$to"
  rm "$to.xz"
}

# Copies module NAME and what it needs into DIR and appends them to DIR/load
# in load order, each once; PARAMS go with NAME itself.
add_module() {
  local tree=$1 dir=$2 name=$3 params=$4 line f base
  line=$(grep -E "(^|/)$name\.ko(\.xz)?:" "$tree/modules.dep") || fail "the kernel has no module $name"
  # modprobe loads a module's dependencies from the end of its list.
  for f in $(echo "${line#*:}" | tr ' ' '\n' | grep . | tac) "${line%%:*}"; do
    base=$(basename "${f%.xz}")
    grep -q "^$base\( \|$\)" "$dir/load" && continue
    case "$f" in
      *.xz) xz -dc "$tree/$f" >"$dir/$base" ;;
      *) cp "$tree/$f" "$dir/$base" ;;
    esac
    if [ "$f" = "${line%%:*}" ]; then echo "$base$params"; else echo "$base"; fi >>"$dir/load"
  done
}

deb=$("$here/fetch_kernel.sh") || fail "no kernel package (run scripts/setup.sh)"
kernel_dir="$out/kernel-$(basename "$deb" .deb)"
if [ ! -e "$kernel_dir/ready" ]; then
  rm -rf "$out"/kernel-*
  tmp="$kernel_dir.tmp"
  mkdir -p "$tmp/unpacked" "$tmp/root/lib/modules"
  dpkg-deb -x "$deb" "$tmp/unpacked"
  image=$(ls "$tmp"/unpacked/boot/vmlinuz-*)
  release=${image##*/vmlinuz-}
  extract_vmlinux "$image" "$tmp/vmlinux"
  depmod -b "$tmp/unpacked" "$release"
  : >"$tmp/root/lib/modules/load"
  for entry in "${wireless_modules[@]}"; do
    name=${entry%% *}
    add_module "$tmp/unpacked/lib/modules/$release" "$tmp/root/lib/modules" "$name" "${entry#"$name"}"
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
mapfile -t system_files < <(with_libraries "${system_programs[@]}")
system="$out/system-$(key_of /bin/busybox "${system_files[@]}" "${fonts[@]/#/$font_dir/}").cpio"
if [ ! -e "$system" ]; then
  root=$(mktemp -d "$out/.system.XXXXXX")
  mkdir -p "$root/bin" "$root$font_dir"
  cp /bin/busybox "$root/bin/busybox"
  copy_stripped "$root" "${system_files[@]}"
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
mapfile -t project_files < <(with_libraries "${programs[@]}")
project="$out/project-$(key_of "${project_files[@]}").cpio"
if [ ! -e "$project" ]; then
  root=$(mktemp -d "$out/.project.XXXXXX")
  copy_stripped "$root" "${project_files[@]}"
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
