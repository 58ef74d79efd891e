#!/bin/sh
# Renders every picture in docs/ from the code as it is now, headless, on
# virtual emulated time, with the DejaVu fonts of the Debian package:
#
#   scripts/render_pictures.sh [BUILD_DIR [OUT_DIR]]     (build, docs)
#
# The station monitor's pages, tray states and picture sheet come from
# monitor/ui/scripts/snapshots.sh, its dialogs from the tools' end-to-end
# test, the window system's sample from rz_ui_sample; the installer's box and
# the profile editor are driven here through rzui. Needs a full build in
# BUILD_DIR and ImageMagick (scripts/setup.sh installs it). The test
# rz_doc_pictures_test renders into a scratch folder and compares the
# pixels with the committed pictures.
set -eu

src=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$src/build}" && pwd)
out=${2:-$src/docs}
mkdir -p "$out"
out=$(cd "$out" && pwd)
bin=$build/bin

# What a picture may depend on besides the code: fonts, time zone, locale,
# the display. Emulated time is virtual in every run below.
export RZ_FONT_DIR="${RZ_FONT_DIR:-/usr/share/fonts/truetype/dejavu}"
export RZ_HEADLESS=1 TZ=UTC LC_ALL=C RZMON_TICK_DIVISOR=10
unset DISPLAY

emulator_pid='' monitor_pid='' helper_pid='' root=''
cleanup() {
  for pid in $helper_pid $monitor_pid $emulator_pid; do kill "$pid" 2>/dev/null || true; done
  for pid in $helper_pid $monitor_pid $emulator_pid; do wait "$pid" 2>/dev/null || true; done
  [ -n "$root" ] && rm -rf "$root"
  emulator_pid='' monitor_pid='' helper_pid='' root=''
}
trap cleanup EXIT
trap 'exit 1' INT TERM

wait_for() {
  i=0
  until "$@" >/dev/null 2>&1; do
    i=$((i + 1))
    [ $i -gt 500 ] && { echo "render_pictures: gave up waiting for: $*" >&2; exit 1; }
    sleep 0.02
  done
}

# A fresh device root with the emulator on virtual time, connected.
start_card() {
  cleanup
  root=$(mktemp -d /tmp/rz-pictures-XXXXXX)
  export RZ_ROOT="$root" RZ_SCREEN=240x320
  "$bin/rzcardd" --quiet --virtual-time & emulator_pid=$!
  wait_for test -S "$root/dev/UIL0"
  "$bin/rzcardd" ctl advance 3000 >/dev/null
}

# The handle of the topmost window titled $1 (rzui windows lists topmost first).
window() { "$bin/rzui" windows | grep " \"$1\"\$" | head -n 1 | cut -d' ' -f1; }
has_window() { [ -n "$(window "$1")" ]; }
# The status page PAGE shows its middle wave (1049): the waves step on a
# real timer, so a snapshot is taken again when they stepped meanwhile.
middle_wave() { "$bin/rzui" controls "$1" | grep -q ' id=1049 icon visible '; }
snapshot_at_middle_wave() {
  for _ in 1 2 3 4 5; do
    wait_for middle_wave "$1"
    "$bin/rzui" snapshot "$2" && middle_wave "$1" && return 0
  done
  echo "render_pictures: no snapshot of $2 within one wave frame" >&2
  exit 1
}
text_is() { [ "$("$bin/rzui" text "$1" "$2")" = "$3" ]; }

# install-message.png: the setup library's box while the card is in.
install_message() {
  start_card
  "$bin/rzinstall" install >/dev/null & helper_pid=$!
  wait_for has_window Install
  "$bin/rzui" snapshot "$out/install-message.png"
  "$bin/rzui" click Install 1 >/dev/null
  wait "$helper_pid"
  helper_pid=
  echo "wrote $out/install-message.png"
}

# applet.png: the profile editor opened from the status page, a new profile
# for "Harbor" being typed (right), then the list after making it active
# (left).
applet() {
  start_card
  mkdir -p "$root/Windows"
  cp "$build/lib/RPZEB52.CPL" "$build/lib/librzapi.so" "$root/Windows/"
  "$bin/rzmon" & monitor_pid=$!
  wait_for "$bin/rzui" tap-tray
  wait_for sh -c "'$bin/rzui' windows | grep -q ' dialog visible'"
  page=$("$bin/rzui" windows | grep ' dialog visible' | head -n 1 | cut -d' ' -f1)
  "$bin/rzui" menu "$page" 32780 >/dev/null          # Edit Wireless Profiles...
  wait_for has_window "Wireless Profiles"
  "$bin/rzui" click "Wireless Profiles" 1002 >/dev/null   # New...
  wait_for has_window "Profile Settings"
  "$bin/rzui" type "Profile Settings" 1101 Harbor >/dev/null
  "$bin/rzui" type "Profile Settings" 1102 Harbor >/dev/null
  "$bin/rzui" select "Profile Settings" 1107 1 >/dev/null   # Encryption: On
  "$bin/rzui" type "Profile Settings" 1111 harbr >/dev/null
  snapshot_at_middle_wave "$page" "$root/settings.png"
  "$bin/rzui" click "Profile Settings" 1 >/dev/null        # Save
  wait_for sh -c "! '$bin/rzui' windows | grep -q '\"Profile Settings\"'"
  "$bin/rzui" select "Wireless Profiles" 1001 1 >/dev/null
  "$bin/rzui" click "Wireless Profiles" 1006 >/dev/null    # Make Active
  wait_for text_is "Wireless Profiles" 1007 '"Harbor" is now active.'
  snapshot_at_middle_wave "$page" "$root/profiles.png"
  convert "$root/profiles.png" -size 8x320 xc:white "$root/settings.png" +append "$out/applet.png"
  echo "wrote $out/applet.png"
}

"$src/monitor/ui/scripts/snapshots.sh" "$build" "$out"

RZ_TOOLS_SNAPSHOT_DIR=$out "$bin/monitor_tools_e2e_test" >/dev/null
echo "wrote $out/tool-version.png, tool-linktest.png, tool-sitemonitor.png, tool-sitemonitor-aps.png"

for screen in 240x320 640x240; do
  "$bin/rz_ui_sample" "$screen" "$out/ui-sample-$screen.png"
  echo "wrote $out/ui-sample-$screen.png"
done

install_message
applet
