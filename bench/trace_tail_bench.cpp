// "rzctl trace show" on a trace log of the size in the benchmark's name:
// the last 20 lines read from the log's end in-process, and the whole
// command as a process. Neither grows with the log.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/bench_root.h"
#include "bench/program_run.h"
#include "tests/support/child_process.h"
#include "tools/rzctl/log_tail.h"

namespace {

constexpr std::size_t kLineBytes = 254;  // a traced call's line, as the library writes them

// $RZ_ROOT/rzlog.txt of megabytes MB, one numbered line after another.
std::filesystem::path write_log(std::size_t megabytes) {
  const std::filesystem::path p = rz::bench::process_root().path() / "rzlog.txt";
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  std::string line;
  for (std::size_t written = 0, n = 0; written < megabytes << 20; written += line.size(), ++n) {
    line = "RZChannelGet (3, 0x0827, 0x7ffd5a1c, 4) call " + std::to_string(n) + " ";
    line.resize(kLineBytes - 1, '.');
    line += '\n';
    out << line;
  }
  return p;
}

void BM_TraceTail(benchmark::State& state) {
  const std::filesystem::path log = write_log(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(rzctl::last_lines(log, 20));
  std::filesystem::remove(log);
}
BENCHMARK(BM_TraceTail)->ArgName("megabytes")->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_RzctlTraceShow(benchmark::State& state) {
  const std::filesystem::path log = write_log(static_cast<std::size_t>(state.range(0)));
  const auto argv = rz::testing::command("rzctl", {"trace", "show", "--lines", "20"});
  for (auto _ : state) {
    if (rz::bench::run_to_end(argv) != 0) return state.SkipWithError("rzctl trace show failed");
  }
  std::filesystem::remove(log);
}
BENCHMARK(BM_RzctlTraceShow)->ArgName("megabytes")->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
