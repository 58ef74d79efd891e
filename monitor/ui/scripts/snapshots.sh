#!/bin/sh
# Renders the station monitor's pictures for the docs: the status page in
# each frame mode and the notification icon in each state, from rzmon
# running against the card emulator in a scratch device root.
#
#   monitor/ui/scripts/snapshots.sh BUILD_DIR [OUT_DIR]     (OUT_DIR: docs)
#
# Needs rzmon, rzcardd, rzui, rzreg, rzmon_picture_sheet and the shell
# library built in BUILD_DIR; ImageMagick's convert for the tray close-ups.
set -eu

build=$(cd "$1" && pwd)
out=${2:-$(dirname "$0")/../../../docs}
out=$(cd "$out" && pwd)
bin=$build/bin
export RZ_HEADLESS=1 RZMON_TICK_DIVISOR=10
unset DISPLAY

emulator_pid=
monitor_pid=
root=
cleanup() {
  [ -n "$monitor_pid" ] && kill "$monitor_pid" 2>/dev/null || true
  [ -n "$emulator_pid" ] && kill "$emulator_pid" 2>/dev/null || true
  [ -n "$root" ] && rm -rf "$root"
  monitor_pid= emulator_pid= root=
}
trap cleanup EXIT INT TERM

# start SCREEN [shell] [peer]: a fresh device with the emulator and rzmon.
start() {
  cleanup
  root=$(mktemp -d /tmp/rzmon-snap-XXXXXX)
  export RZ_ROOT=$root RZ_SCREEN=$1
  case " $* " in *" shell "*)
    mkdir -p "$root/Windows" && cp "$build/lib/aygshell.dll" "$root/Windows/" ;;
  esac
  case " $* " in *" peer "*)
    "$bin/rzreg" set 'HKLM\Comm\RZZEB521\Parms' PortType dword 3
    "$bin/rzreg" set 'HKLM\Comm\RZZEB521\Parms' DesiredSSID sz Ursa-Net ;;
  esac
  scenario=$(dirname "$0")/../../../scenarios/default.json
  case " $* " in *" empty "*) scenario=$(dirname "$0")/../../../scenarios/empty.json ;; esac
  "$bin/rzcardd" --quiet --virtual-time --scenario "$scenario" & emulator_pid=$!
  wait_for test -S "$root/dev/UIL0"
  "$bin/rzcardd" ctl advance 3000 >/dev/null
  "$bin/rzmon" & monitor_pid=$!
  wait_for "$bin/rzui" tray
}

wait_for() {
  i=0
  until "$@" >/dev/null 2>&1; do
    i=$((i + 1))
    [ $i -gt 200 ] && { echo "snapshots: gave up waiting for: $*" >&2; exit 1; }
    sleep 0.02
  done
}

tray_is() { "$bin/rzui" tray | grep -q "\"rzmon#$1\""; }

# The middle wave (1049) of the status page PAGE is showing.
middle_wave() { "$bin/rzui" controls "$1" | grep -q ' id=1049 icon visible '; }

# page FILE: opens the status page, lets the access point answer, and
# snapshots the screen while the waves stand in their middle frame (checked
# before and after, so a step between the two is taken again).
page() {
  wait_for "$bin/rzui" tap-tray
  wait_for sh -c "'$bin/rzui' windows | grep -q ' dialog visible'"
  handle=$("$bin/rzui" windows | grep ' dialog visible' | head -n 1 | cut -d' ' -f1)
  "$bin/rzcardd" ctl advance 200 >/dev/null
  sleep 0.6
  taken=
  for _ in 1 2 3 4 5; do
    wait_for middle_wave "$handle"
    "$bin/rzui" snapshot "$out/$1" && middle_wave "$handle" && { taken=1; break; }
  done
  [ -n "$taken" ] || { echo "snapshots: no snapshot of $1 within one wave frame" >&2; exit 1; }
  echo "wrote $out/$1"
}

# tray NAME: the task bar's notification area, eight times as large.
tray() {
  "$bin/rzui" snapshot "$root/screen.png"
  convert "$root/screen.png" -gravity SouthEast -crop 40x26+0+0 +repage -scale 800% "$root/tray-$1.png"
}

start 240x320 shell && wait_for tray_is 105 && page monitor-page-shell-240x320.png
start 240x320 && wait_for tray_is 105 && page monitor-page-240x320.png
start 640x240 && wait_for tray_is 105 && page monitor-page-640x240.png
start 240x320 shell peer && wait_for tray_is 127 && page monitor-page-peer-240x320.png

if command -v convert >/dev/null 2>&1; then
  tiles=
  start 240x320 && wait_for tray_is 105 && tray connected && tiles="$tiles $root/tray-connected.png"
  saved=$(mktemp -d /tmp/rzmon-tiles-XXXXXX)
  cp "$root/tray-connected.png" "$saved/1.png"
  start 240x320 empty && wait_for tray_is 112 && tray searching && cp "$root/tray-searching.png" "$saved/2.png"
  "$bin/rzcardd" ctl eject >/dev/null && wait_for tray_is 122 && tray no-driver && cp "$root/tray-no-driver.png" "$saved/3.png"
  start 240x320 peer && wait_for tray_is 127 && tray peer && cp "$root/tray-peer.png" "$saved/4.png"
  convert "$saved/1.png" "$saved/2.png" "$saved/3.png" "$saved/4.png" +append "$out/monitor-tray-states.png"
  rm -rf "$saved"
  echo "wrote $out/monitor-tray-states.png (connected, searching, no driver, peer-to-peer)"
fi

"$bin/rzmon_picture_sheet" "$out/monitor-pictures.png"
echo "wrote $out/monitor-pictures.png"
