#!/usr/bin/env bash
# Runs every test: the normal build and the Python module's tests against it,
# then the AddressSanitizer + UndefinedBehaviorSanitizer build of the C++
# suite.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc 2>/dev/null || echo 2)
start=$(date +%s)

scripts/build.sh build
ctest --test-dir build --output-on-failure -j"$jobs" --timeout 300

# The Python module's tests, against this build's library and card emulator,
# with the Debian interpreter that setup.sh gives pytest.
RZ_BIN_DIR=build/bin PYTHONPATH=build/python PYTHONDONTWRITEBYTECODE=1 \
  /usr/bin/python3 -m pytest -q -p no:cacheprovider python/tests

scripts/build.sh build-asan -DCMAKE_BUILD_TYPE=Debug -DRZ_SANITIZE=ON -DRZ_BUILD_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs" --timeout 300

echo "test suite wall time: $(( $(date +%s) - start )) s"
