#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, -fsanitize=fuzzer,address,undefined)
# and runs each for a while, starting from its initial corpus in
# fuzz/corpus/NAME. Prints executions and crashes per target and keeps what
# a crash left in BUILD/findings/NAME.
#
# Usage: scripts/fuzz.sh [-t SECONDS] [-j JOBS] [TARGET...]
#   -t  seconds per target (default 60)
#   -j  targets run at once (default: half the cores, at least 1)
# Environment: RZ_FUZZ_BUILD (default build-rel-fuzz) names the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

seconds=60
jobs=$(( $(nproc 2>/dev/null || echo 2) / 2 ))
[ "$jobs" -ge 1 ] || jobs=1
while getopts "t:j:" opt; do
  case $opt in
    t) seconds=$OPTARG ;;
    j) jobs=$OPTARG ;;
    *) echo "usage: $0 [-t SECONDS] [-j JOBS] [TARGET...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))

command -v clang++ >/dev/null || { echo "fuzz: clang++ is missing (scripts/setup.sh installs it)" >&2; exit 2; }
build=$(realpath -m "${RZ_FUZZ_BUILD:-build-rel-fuzz}")
CC=clang CXX=clang++ cmake -S fuzz -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzz_all -j"$(nproc 2>/dev/null || echo 2)" >/dev/null

bin="$build/fuzz-bin"
if [ $# -gt 0 ]; then
  targets=("$@")
else
  mapfile -t targets < "$bin/targets.txt"
fi

work="$build/fuzz-work"
mkdir -p "$work" "$build/findings"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:symbolize=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run_one() {
  local name=$1
  local corpus="$work/$name/corpus" findings="$build/findings/$name"
  rm -rf "$work/$name" "$findings" && mkdir -p "$corpus" "$findings"
  # The shipped corpus stays as it is; new inputs go to the work copy.
  if [ -d "fuzz/corpus/$name" ]; then cp -r "fuzz/corpus/$name/." "$corpus/"; fi
  local dict=()
  [ -f "fuzz/dict/$name.dict" ] && dict=(-dict="fuzz/dict/$name.dict")
  # Each target gets its own temporary folder for its device root, in
  # memory when the machine has /dev/shm (the registry's writes are faster).
  local tmp="$work/$name/tmp"
  [ -d /dev/shm ] && [ -w /dev/shm ] && tmp=$(mktemp -d /dev/shm/rzfuzz-XXXXXX)
  mkdir -p "$tmp"
  TMPDIR="$tmp" "$bin/$name" "$corpus" "${dict[@]}" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=16384 \
    -artifact_prefix="$findings/" -print_final_stats=1 >"$work/$name/log" 2>&1 || true
  case $tmp in /dev/shm/rzfuzz-*) rm -rf "$tmp" ;; esac
}

for name in "${targets[@]}"; do
  [ -x "$bin/$name" ] || { echo "fuzz: no target $name" >&2; exit 2; }
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_one "$name" &
done
wait

printf '%-20s %12s %10s %8s %8s\n' target executions exec/s crashes corpus
total_crashes=0
for name in "${targets[@]}"; do
  log="$work/$name/log"
  execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  rate=$(grep -o 'stat::average_exec_per_sec: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo 0)
  crashes=$(find "$build/findings/$name" -type f | wc -l)
  units=$(find "$work/$name/corpus" -type f | wc -l)
  printf '%-20s %12s %10s %8s %8s\n' "$name" "${execs:-0}" "${rate:-0}" "$crashes" "$units"
  if [ "$crashes" -gt 0 ]; then
    grep -m1 -E 'ERROR: (AddressSanitizer|UndefinedBehaviorSanitizer|libFuzzer)|runtime error' "$log" | sed 's/^/    /' || true
  fi
  total_crashes=$((total_crashes + crashes))
done
echo "fuzz: ${#targets[@]} targets, ${seconds} s each, $total_crashes crashes (logs in $work)"
[ "$total_crashes" -eq 0 ]
