// The trace log: with tracing off a call costs one failed open of
// "rzlog.txt" (the path mapped case-insensitively into the device root), at
// its outermost frame; with it on each line opens, appends and closes the
// file. The trace-on benchmarks run last (calls_main.cpp).

#include <filesystem>
#include <fstream>
#include <string>

#include "bench/calls_bench.h"
#include "bench/calls_fixture.h"
#include "platform/os/device_root.h"
#include "platform/os/file.h"
#include "rzapi.h"

namespace rz::bench {
namespace {

std::filesystem::path log_path() { return rz::os::device_root() / "rzlog.txt"; }

// Trace lines in the log: each starts with its stamp "RZ nnnnn: ".
long count_lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  long n = 0;
  while (std::getline(in, line)) {
    if (line.size() >= 10 && line.compare(0, 3, "RZ ") == 0 && line[8] == ':') ++n;
  }
  return n;
}

// Runs the read with the log present, then reports the lines per call.
template <typename Read>
void traced(benchmark::State& state, Read read) {
  { std::ofstream create(log_path(), std::ios::app); }
  const long before = count_lines(log_path());
  for (auto _ : state) benchmark::DoNotOptimize(read());
  const long lines = count_lines(log_path()) - before;
  state.counters["lines/call"] = static_cast<double>(lines) / static_cast<double>(state.iterations());
  // Keep the log small for the next benchmark.
  std::filesystem::resize_file(log_path(), 0);
}

}  // namespace

void BM_RZLogOff(benchmark::State& state) {
  std::filesystem::remove(log_path());
  for (auto _ : state) benchmark::DoNotOptimize(RZLog(u"x"));
}

void BM_MapPathMissing(benchmark::State& state) {
  if (!calls_device_ready(state)) return;  // the root as the library sees it
  for (auto _ : state) benchmark::DoNotOptimize(rz::os::map_path(u"rzlog.txt"));
}

void BM_OpenFileMissing(benchmark::State& state) {
  if (!calls_device_ready(state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(rz::os::open_file(u"rzlog.txt", "r"));
}

void BM_RZChannelGetHeldTraceOn(benchmark::State& state) {
  if (!calls_device_ready(state)) return;
  if (RZConnect() != RZ_SUCCESS) {
    state.SkipWithError("RZConnect failed");
    return;
  }
  std::int32_t channel = 0;
  traced(state, [&] { return RZChannelGet(&channel); });
  RZDisconnect();
}

void BM_RZChannelGetTemporaryTraceOn(benchmark::State& state) {
  if (!calls_device_ready(state)) return;
  std::int32_t channel = 0;
  traced(state, [&] { return RZChannelGet(&channel); });
}

}  // namespace rz::bench
