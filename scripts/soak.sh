#!/usr/bin/env bash
# The long soak: rzmon against the card emulator while the driver and the
# access points come and go, for about 30 emulated minutes (52 cycles of
# 35 s), with the tray picture checked against the emulator's state and
# rzmon's memory compared between the first cycle and the end.
# Usage: scripts/soak.sh [CYCLES] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
cycles=${1:-52}
build=${2:-build}
scripts/build.sh "$build" >/dev/null
RZ_SOAK_CYCLES=$cycles "$build/bin/rz_reliability_monitor_life_test" \
  --gtest_filter='MonitorLife.Soak*' | grep -E 'soak-figures|OK|FAILED'
