// What "rzctl status" costs, step by step, as a user runs it: rzctl as a
// process against the card emulator (connected to the default scenario's
// access point), each variant with the device requests it makes (counted
// once by a relay in front of the emulator's device, before the timed runs):
//   /bin/true                 the floor: a process that does nothing
//   --version                 the process and its libraries, no connection
//   get channel               the library's connection and one record read
//   status --no-ap-name       every read of a status but the name
//   status                    and the access point's name: a test frame and
//                             the wait for the station's answer

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_root.h"
#include "bench/card_emulator.h"
#include "bench/device_relay.h"
#include "bench/program_run.h"
#include "tests/support/child_process.h"

namespace {

using namespace rz::bench;

// The emulator of the process's root, connected.
bool card_connected(benchmark::State& state) {
  process_root();
  static CardEmulator card;
  if (!card.ok()) {
    state.SkipWithError("rzcardd did not start");
    return false;
  }
  const auto argv = rz::testing::command("rzctl", {"get", "port-status", "--terse", "--fields", "value"});
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (rz::testing::run_program(argv).out != "4\n") {
    if (std::chrono::steady_clock::now() > give_up) {
      state.SkipWithError("the card did not connect");
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

void rzctl(benchmark::State& state, const std::vector<std::string>& args) {
  if (!card_connected(state)) return;
  const auto argv = rz::testing::command("rzctl", args);
  {
    DeviceRelay relay("UIL0");
    if (!relay.ok()) return state.SkipWithError("no relay in front of UIL0");
    if (rz::testing::run_program(argv).code != 0) return state.SkipWithError("rzctl failed");
    state.counters["requests"] = static_cast<double>(relay.requests());
  }
  for (auto _ : state) {
    if (run_to_end(argv) != 0) return state.SkipWithError("rzctl failed");
  }
}

// The floor: a process that does nothing.
void BM_ProcessFloor(benchmark::State& state) {
  for (auto _ : state) {
    if (run_to_end({"/bin/true"}) != 0) return state.SkipWithError("/bin/true failed");
  }
}
BENCHMARK(BM_ProcessFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RzctlVersion(benchmark::State& state) { rzctl(state, {"--version"}); }
void BM_RzctlGetChannel(benchmark::State& state) { rzctl(state, {"get", "channel"}); }
void BM_RzctlStatusNoApName(benchmark::State& state) { rzctl(state, {"status", "--no-ap-name"}); }
void BM_RzctlStatus(benchmark::State& state) { rzctl(state, {"status"}); }
BENCHMARK(BM_RzctlVersion)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RzctlGetChannel)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RzctlStatusNoApName)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RzctlStatus)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
