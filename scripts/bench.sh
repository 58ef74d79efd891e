#!/usr/bin/env bash
# Builds a Release tree and runs every benchmark, then prints a summary of
# the figures (docs/performance.md explains them).
#
#   scripts/bench.sh                 all benchmarks; the idle runs last 60 s each
#   scripts/bench.sh --idle N        idle runs of N seconds instead
#   scripts/bench.sh --callgrind     instruction counts of the hot paths instead
#
# BENCH_BUILD_DIR names the build tree (default build-bench). BENCH_CHURN_ROWS
# is the Site Monitor's size for rzmon under churn (default 6000; filling it
# takes about five minutes, as 20 new names a second would). BENCH_CPUS (a
# taskset list, such as 7) runs rz_bench_calls and rz_bench_registry on those
# CPUs only, with the emulator and echo peers they start: one CPU measures
# what a round trip's system calls and context switches cost, without the
# wake-up latency of idle CPUs that dominates cross-process figures on a
# quiet virtual machine. The Release
# build uses -O2: g++ 12 at -O3 reports -Warray-bounds and -Wrestrict inside
# libstdc++ that are not faults of the code, and the tree builds with -Werror.
set -euo pipefail
cd "$(dirname "$0")/.."

mode=all
idle=60
while [ $# -gt 0 ]; do
  case "$1" in
    --callgrind) mode=callgrind ;;
    --idle) idle=${2:?--idle needs seconds}; shift ;;
    *) echo "usage: scripts/bench.sh [--idle SECONDS] [--callgrind]" >&2; exit 2 ;;
  esac
  shift
done

scripts/setup.sh
dir=${BENCH_BUILD_DIR:-build-bench}
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
  "-DCMAKE_C_FLAGS_RELEASE=-O2 -DNDEBUG" -DRZ_WERROR=ON -DRZ_BUILD_TESTS=OFF >/dev/null
cmake --build "$dir" -j"$jobs" >/dev/null
bin=$dir/bin
# Headless: the figures must not depend on a display being there.
export RZ_HEADLESS=1

summary=$(mktemp)
trap 'rm -f "$summary"' EXIT
note() { echo "$*" | tee -a "$summary"; }

if [ "$mode" = callgrind ]; then
  command -v valgrind >/dev/null || { echo "bench: valgrind is missing" >&2; exit 1; }
  # path, small count, large count: the difference divided by the difference
  # of the counts is one iteration, without the set-up done once.
  paths=(
    "map_path_missing 200 1200" "rzlog_off 200 1200" "device_call 100 600"
    "adapter_get_held 100 600" "rzchannelget_held 100 600" "rzchannelget_temporary 10 60"
    "registry_query_value 50 300" "reg_read_number 50 300" "registry_set_value 50 300"
    "bus_publish 1000 6000" "site_monitor_merge 50 300" "full_repaint 2 12"
  )
  out=$(mktemp -d)
  count_ir() {  # path count -> instructions collected in rz_hot_*
    valgrind --tool=callgrind --callgrind-out-file="$out/$1.$2" --collect-atstart=no \
      --toggle-collect='rz_hot_*' "$bin/rz_bench_hot" "$1" "$2" >/dev/null 2>&1
    awk '/^(summary|totals):/ {print $2; exit}' "$out/$1.$2"
  }
  note "instructions per iteration (callgrind, this process only):"
  for p in "${paths[@]}"; do
    read -r name small large <<<"$p"
    a=$(count_ir "$name" "$small")
    b=$(count_ir "$name" "$large")
    note "$(printf '  %-24s %12d' "$name" $(( (b - a) / (large - small) )))"
  done
  rm -rf "$out"
  exit 0
fi

# Google Benchmark runs: five repetitions, the median of each is what the
# ratio lines use.
gbench=(--benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_min_time=0.2)
pin=()
if [ -n "${BENCH_CPUS:-}" ]; then pin=(taskset -c "$BENCH_CPUS"); fi
for b in rz_bench_calls rz_bench_registry; do
  echo "== $b${BENCH_CPUS:+ (CPUs $BENCH_CPUS)}"
  "${pin[@]}" "$bin/$b" "${gbench[@]}" | tee "$summary.part"
  grep '^ratio' "$summary.part" >>"$summary" || true
done
for b in rz_bench_model rz_bench_ui rz_bench_site_merge rz_bench_site_list rz_bench_rzreg_export \
  rz_bench_emulator rz_bench_trace_tail rz_bench_status; do
  echo "== $b"
  "$bin/$b" "${gbench[@]}" | tee "$summary.part"
  grep '_median' "$summary.part" | sed 's/^/median /' >>"$summary" || true
done
echo "== rz_bench_scan"
"$bin/rz_bench_scan" | tee "$summary.part"
grep '^BM_' "$summary.part" >>"$summary" || true
rm -f "$summary.part"

echo "== rz_bench_ui_idle ($idle s)"
"$bin/rz_bench_ui_idle" "$idle" | tee -a "$summary"
echo "== rz_bench_monitor ($idle s)"
"$bin/rz_bench_monitor" "$idle" | tee -a "$summary"
churn_rows=${BENCH_CHURN_ROWS:-6000}
echo "== rz_bench_site_churn ($churn_rows rows, 30 s)"
"$bin/rz_bench_site_churn" "$churn_rows" 30 | tee -a "$summary"

echo
echo "== summary"
cat "$summary"
