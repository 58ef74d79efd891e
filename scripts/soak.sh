#!/usr/bin/env bash
# The long soaks. Not part of the test suite.
#
# 1. Emulated time: rzmon against the card emulator while the driver and the
#    access points come and go, the tray picture checked against the
#    emulator's state after every change and rzmon's memory compared between
#    the first cycle and the end: 52 cycles of 35 emulated seconds (about 30
#    emulated minutes), which take about a minute of real time.
# 2. Real time: the same with the emulator on the wall clock, 26 cycles of
#    35 s, about 15 minutes of real time (RZ_SOAK_REAL_CYCLES; 0 leaves it
#    out).
# 3. The history test (tests/history) run long: every program acting on one
#    device root for RZ_SOAK_HISTORY_SECONDS (600; 0 leaves it out), then the
#    whole history checked. RZ_HISTORY_MIX repeats a mix; on a failure the
#    whole history and every failed check are in
#    $BUILD_DIR/history-soak.log.
#
# Usage: scripts/soak.sh [CYCLES] [BUILD_DIR]   (CYCLES 0 leaves part 1 out;
# RZ_SOAK_REAL_CYCLES=0 scripts/soak.sh 0 runs the history alone)
set -euo pipefail
cd "$(dirname "$0")/.."
cycles=${1:-52}
build=${2:-build}
real_cycles=${RZ_SOAK_REAL_CYCLES:-26}
history_seconds=${RZ_SOAK_HISTORY_SECONDS:-600}
scripts/build.sh "$build" >/dev/null
test="$build/bin/rz_reliability_monitor_life_test"
if [ "$cycles" -gt 0 ]; then
  RZ_SOAK_CYCLES=$cycles "$test" --gtest_filter='MonitorLife.Soak*' | grep -E 'soak-figures|OK|FAILED'
fi
if [ "$real_cycles" -gt 0 ]; then
  RZ_SOAK_REAL_TIME=1 RZ_SOAK_CYCLES=$real_cycles "$test" --gtest_filter='MonitorLife.Soak*' |
    grep -E 'soak-figures|OK|FAILED'
fi
if [ "$history_seconds" -gt 0 ]; then
  RZ_HISTORY_SECONDS=$history_seconds RZ_HISTORY_LOG="$build/history-soak.log" \
    "$build/bin/rz_history_test" | grep -vE '^\[ *(RUN|=+|-+) *\]'
fi
