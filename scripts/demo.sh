#!/usr/bin/env bash
# The demo: builds what it needs, makes a fresh device root, starts the card
# emulator with its default scenario and the station monitor, and shows the
# card through rzctl. With a display the monitor's screen opens in a window;
# without one it runs headless and the demo writes PNG snapshots of the
# screen (the notification icon, then the status page). Ctrl-C stops
# everything the demo started.
#
#   scripts/demo.sh           run until Ctrl-C
#   scripts/demo.sh --once    take the snapshots and exit (also RZ_DEMO_ONCE=1)
#
# RZ_DEMO_ROOT names the device root to use (default: a new temporary folder),
# RZ_DEMO_BUILD the build tree (default: build).
set -euo pipefail
cd "$(dirname "$0")/.."

once=${RZ_DEMO_ONCE:-0}
for arg in "$@"; do
  case "$arg" in
    --once) once=1 ;;
    -h|--help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "demo: unknown option $arg (try --help)" >&2; exit 2 ;;
  esac
done

scripts/setup.sh

# Build only the programs the demo runs (librzapi.so comes with rzctl).
build=${RZ_DEMO_BUILD:-build}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DRZ_WERROR=ON >/dev/null
fi
jobs=$(nproc 2>/dev/null || echo 2)
echo "demo: building rzcardd, rzctl, rzmon and rzui in $build/"
cmake --build "$build" -j"$jobs" --target rzcardd rzctl rzmon rzui >/dev/null
bin=$PWD/$build/bin

root=${RZ_DEMO_ROOT:-$(mktemp -d "${TMPDIR:-/tmp}/rzdemo-XXXXXX")}
export RZ_ROOT=$root
# The device root and its registry, made on purpose (rzctl refuses a missing one).
"$bin/rzctl" init >/dev/null
echo "demo: device root $RZ_ROOT"

pids=()
monitor=
stop_all() {
  trap - INT TERM EXIT
  # The monitor ends on the platform's quit message and then cleans up its
  # endpoint; whatever is still running after that gets SIGTERM.
  if [ -n "$monitor" ] && kill -0 "$monitor" 2>/dev/null; then
    "$bin/rzui" post "Wireless LAN PC Card" 18 >/dev/null 2>&1 || true
    for _ in $(seq 40); do kill -0 "$monitor" 2>/dev/null || break; sleep 0.05; done
  fi
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  for p in "${pids[@]}"; do wait "$p" 2>/dev/null || true; done
}
trap stop_all EXIT
trap 'echo; echo "demo: stopping"; exit 0' INT TERM

# Waits up to about 5 s for a command to succeed.
wait_for() {
  for _ in $(seq 100); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.05
  done
  return 1
}

"$bin/rzcardd" --quiet --scenario scenarios/default.json &
pids+=($!)
wait_for test -S "$RZ_ROOT/dev/UIL0" || { echo "demo: the emulator did not start" >&2; exit 1; }
# The card searches a moment before it joins its network.
wait_for sh -c "'$bin/rzctl' get port-status | grep -qx 4" || true

if [ -n "${DISPLAY:-}" ] && [ "$once" != 1 ]; then
  echo "demo: the monitor's screen opens in a window on $DISPLAY"
  headless=0
else
  if [ -z "${DISPLAY:-}" ]; then
    echo "demo: no display (DISPLAY is not set): the monitor runs headless"
  fi
  export RZ_HEADLESS=1
  headless=1
fi
"$bin/rzmon" &
monitor=$!
pids+=($monitor)

echo
echo "\$ rzctl status"
"$bin/rzctl" status || true
echo
echo "\$ rzctl scan --names"
"$bin/rzctl" scan --names || true
echo

if [ "$headless" = 1 ]; then
  snaps=$RZ_ROOT/snapshots
  mkdir -p "$snaps"
  # The icon shows the link quality once the monitor's first ticks ran.
  wait_for "$bin/rzui" tray || { echo "demo: the monitor shows no notification icon" >&2; exit 1; }
  sleep 2
  "$bin/rzui" snapshot "$snaps/1-icon.png"
  "$bin/rzui" tap-tray
  wait_for sh -c "'$bin/rzui' windows | grep -q ' dialog visible'" || true
  # Let the page fill in its fields (network, quality, access point name).
  sleep 3
  "$bin/rzui" snapshot "$snaps/2-status-page.png"
  echo "demo: snapshots of the monitor's screen in $snaps/"
  ls -1 "$snaps"
fi

if [ "$once" = 1 ]; then
  exit 0
fi
echo "demo: running; try \"RZ_ROOT=$RZ_ROOT $bin/rzctl watch\" in another terminal. Ctrl-C stops."
while true; do sleep 1; done
