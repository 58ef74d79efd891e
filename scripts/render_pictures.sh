#!/bin/sh
# Renders every picture in docs/ from the code as it is now, headless, on
# virtual emulated time, with the DejaVu fonts of the Debian package:
#
#   scripts/render_pictures.sh [BUILD_DIR [OUT_DIR]]     (build, docs)
#
# The station monitor's pages, tray states and picture sheet come from
# monitor/ui/scripts/snapshots.sh, the window system's sample from
# rz_ui_sample; the monitor's tool dialogs, the installer's box and the
# profile editor are driven here through rzui, rzctl's survey plot from rzctl. Needs a full build in
# BUILD_DIR and ImageMagick (scripts/setup.sh installs it). The test
# rz_doc_pictures_test renders into a scratch folder and compares the
# pixels with the committed pictures.
set -eu

src=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$src/build}" && pwd)
dest=${2:-$src/docs}
mkdir -p "$dest"
dest=$(cd "$dest" && pwd)
bin=$build/bin
# Rendered into a scratch folder first: a picture whose pixels did not
# change keeps its file (PNG encodings vary, the pixels do not).
out=$(mktemp -d /tmp/rz-rendered-XXXXXX)

# What a picture may depend on besides the code: fonts, time zone, locale,
# the display. Emulated time is virtual in every run below.
export RZ_FONT_DIR="${RZ_FONT_DIR:-/usr/share/fonts/truetype/dejavu}"
export RZ_HEADLESS=1 TZ=UTC LC_ALL=C RZMON_TICK_DIVISOR=10
unset DISPLAY

emulator_pid='' monitor_pid='' helper_pid='' clock_pid='' root=''
cleanup() {
  for pid in $helper_pid $monitor_pid $clock_pid $emulator_pid; do kill "$pid" 2>/dev/null || true; done
  for pid in $helper_pid $monitor_pid $clock_pid $emulator_pid; do wait "$pid" 2>/dev/null || true; done
  [ -n "$root" ] && rm -rf "$root"
  emulator_pid='' monitor_pid='' helper_pid='' clock_pid='' root=''
}
trap 'cleanup; rm -rf "$out"' EXIT
trap 'exit 1' INT TERM

# At least 30 s: five link-test frames at the program's own pace take 7.5 s,
# and a loaded machine (a parallel test run) can stretch that a lot.
wait_for() {
  i=0
  until "$@" >/dev/null 2>&1; do
    i=$((i + 1))
    [ $i -gt 1500 ] && { echo "render_pictures: gave up waiting for: $*" >&2; exit 1; }
    sleep 0.02
  done
}

# start_card [SCENARIO]: a fresh device root with the emulator on virtual
# time (default scenario unless named), connected.
start_card() {
  cleanup
  root=$(mktemp -d /tmp/rz-pictures-XXXXXX)
  export RZ_ROOT="$root" RZ_SCREEN=240x320
  "$bin/rzcardd" --quiet --virtual-time ${1:+--scenario "$src/scenarios/$1"} & emulator_pid=$!
  wait_for test -S "$root/dev/UIL0"
  "$bin/rzcardd" ctl advance 3000 >/dev/null
}

# Scans and link tests need emulated time to pass while the library waits
# in real time: every station's levels are first frozen at what they are now
# (the wobble and the curves move with time), then a clock advances time.
start_clock() {
  "$bin/rzcardd" ctl stations |
    awk '{ for (i = 1; i < NF; i++) { if ($i == "signal") s = $(i + 1); if ($i == "noise") n = $(i + 1) }
           print $1, s, n }' |
    while read -r address signal noise; do "$bin/rzcardd" ctl level "$address" "$signal" "$noise"; done
  (while "$bin/rzcardd" ctl advance 100 >/dev/null 2>&1; do sleep 0.05; done) & clock_pid=$!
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
# The notification icon is picture ID (105 five green bars, 107 three).
tray_icon() { "$bin/rzui" tray | grep -q "\"rzmon#$1\""; }
text_is() { [ "$("$bin/rzui" text "$1" "$2")" = "$3" ]; }

# install-message.png: the setup library's box while the card is in.
# open_tool SCENARIO COMMAND TITLE: the status page's tool COMMAND opened on
# a card in SCENARIO; sets tool to its window.
open_tool() {
  start_card "$1"
  start_clock
  "$bin/rzmon" & monitor_pid=$!
  wait_for "$bin/rzui" tap-tray
  wait_for sh -c "'$bin/rzui' windows | grep -q ' dialog visible'"
  page=$("$bin/rzui" windows | grep ' dialog visible' | head -n 1 | cut -d' ' -f1)
  "$bin/rzui" menu "$page" "$2" >/dev/null
  wait_for has_window "$3"
  tool=$(window "$3")
}
shows() { "$bin/rzui" controls "$1" | grep -q "$2"; }

# tool-*.png: Version Info, Link Test (five answers of the access point),
# Site Monitor and the access points of RZNET.
tools() {
  open_tool "" 32776 "Version Info"
  wait_for shows "$tool" '"Rates:'
  "$bin/rzui" snapshot "$tool" "$out/tool-version.png"

  # One test frame every fast tick: at the program's own pace the count
  # stands long enough to be caught.
  RZMON_TICK_DIVISOR=1
  open_tool link_test.json 40009 "Link Test"
  for _ in 1 2 3 4 5; do
    wait_for text_is "$tool" 1036 5
    "$bin/rzui" snapshot "$tool" "$out/tool-linktest.png" && text_is "$tool" 1036 5 && break
  done
  text_is "$tool" 1036 5 || { echo "render_pictures: the link test did not stand at 5 frames" >&2; exit 1; }
  RZMON_TICK_DIVISOR=10

  open_tool site_monitor.json 40010 "Site Monitor"
  wait_for shows "$tool" '"Ursa-Net"'
  "$bin/rzui" snapshot "$tool" "$out/tool-sitemonitor.png"
  row=$("$bin/rzui" controls "$tool" | grep -E '^ +\*?[0-9]+ "RZNET"' | head -n 1 | tr -d ' *' | cut -d'"' -f1)
  "$bin/rzui" dblclick "$tool" 1000 "$row" >/dev/null
  wait_for has_window RZNET
  wait_for shows RZNET '"02-52-5a-10-00-02"'
  "$bin/rzui" snapshot RZNET "$out/tool-sitemonitor-aps.png"
  echo "rendered tool-version.png, tool-linktest.png, tool-sitemonitor.png, tool-sitemonitor-aps.png"
}

# rzctl-survey.png: rzctl's site survey of the default scenario, levels held.
survey() {
  start_card
  start_clock
  "$bin/rzctl" survey --seconds 4 --interval 500 --plot "$out/rzctl-survey.png" >/dev/null
  echo "rendered rzctl-survey.png"
}

install_message() {
  start_card
  "$bin/rzinstall" install >/dev/null & helper_pid=$!
  wait_for has_window Install
  "$bin/rzui" snapshot "$out/install-message.png"
  "$bin/rzui" click Install 1 >/dev/null
  wait "$helper_pid"
  helper_pid=
  echo "rendered install-message.png"
}

# applet.png: the profile editor opened from the status page, a new profile
# for "Harbor" being typed (right), then the list after making it active
# (left).
applet() {
  start_card
  mkdir -p "$root/Windows"
  cp "$build/lib/RPZEB52.CPL" "$build/lib/librzapi.so" "$root/Windows/"
  "$bin/rzmon" & monitor_pid=$!
  wait_for tray_icon 105
  "$bin/rzui" tap-tray >/dev/null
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
  # The card searches, then joins Harbor: the icon settles at three bars.
  "$bin/rzcardd" ctl advance 2000 >/dev/null
  wait_for tray_icon 107
  snapshot_at_middle_wave "$page" "$root/profiles.png"
  convert "$root/profiles.png" -size 8x320 xc:white "$root/settings.png" +append "$out/applet.png"
  echo "rendered applet.png"
}

"$src/monitor/ui/scripts/snapshots.sh" "$build" "$out" >/dev/null
echo "rendered the monitor's pages, tray states and picture sheet"


for screen in 240x320 640x240; do
  "$bin/rz_ui_sample" "$screen" "$out/ui-sample-$screen.png"
  echo "rendered ui-sample-$screen.png"
done

tools
survey
install_message
applet

for file in "$out"/*.png; do
  name=$(basename "$file")
  if [ -f "$dest/$name" ] && compare -metric AE "$file" "$dest/$name" null: 2>/dev/null; then
    continue
  fi
  cp "$file" "$dest/$name"
  echo "wrote $dest/$name"
done
