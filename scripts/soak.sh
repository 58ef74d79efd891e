#!/usr/bin/env bash
# The long soaks: rzmon against the card emulator while the driver and the
# access points come and go, the tray picture checked against the
# emulator's state after every change and rzmon's memory compared between
# the first cycle and the end. Not part of the test suite.
#
# 1. Emulated time: 52 cycles of 35 emulated seconds (about 30 emulated
#    minutes), which take about a minute of real time.
# 2. Real time: the emulator on the wall clock, 26 cycles of 35 s, about
#    15 minutes of real time (RZ_SOAK_REAL_CYCLES; 0 leaves it out).
#
# Usage: scripts/soak.sh [CYCLES] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
cycles=${1:-52}
build=${2:-build}
real_cycles=${RZ_SOAK_REAL_CYCLES:-26}
scripts/build.sh "$build" >/dev/null
test="$build/bin/rz_reliability_monitor_life_test"
RZ_SOAK_CYCLES=$cycles "$test" --gtest_filter='MonitorLife.Soak*' | grep -E 'soak-figures|OK|FAILED'
if [ "$real_cycles" -gt 0 ]; then
  RZ_SOAK_REAL_TIME=1 RZ_SOAK_CYCLES=$real_cycles "$test" --gtest_filter='MonitorLife.Soak*' |
    grep -E 'soak-figures|OK|FAILED'
fi
