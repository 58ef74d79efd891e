#!/usr/bin/env bash
# The demo: builds what is needed, makes a device root, starts the card
# emulator with its default scenario and shows the card's state.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build -DRZ_BUILD_BENCH=OFF
bin=$PWD/build/bin

export RZ_ROOT=${RZ_ROOT:-$PWD/demo-root}
mkdir -p "$RZ_ROOT"
chmod 700 "$RZ_ROOT"

pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap cleanup EXIT INT TERM

"$bin/rzcardd" --scenario scenarios/default.json &
pids+=($!)
for _ in $(seq 50); do [ -S "$RZ_ROOT/dev/UIL0" ] && break; sleep 0.1; done

echo "device root: $RZ_ROOT"
"$bin/rzcardd" ctl status
