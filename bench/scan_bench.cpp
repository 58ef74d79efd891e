// Scans through the API library against the card emulator in real time:
// the wall time of RZScanNetworkGet (its floor is the first 500 ms wait
// before the mailbox read that finds the result) and of RZScanAPResultGet
// for the access point the card uses (its link-test answer is read after
// the same wait). Both with RZConnect held and with the temporary
// connection of a call made while not connected.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "bench/bench_root.h"
#include "bench/card_emulator.h"
#include "rzapi.h"

namespace {

using namespace rz::bench;

constexpr int kIterations = 5;

// The emulator, connected to an access point of the default scenario.
bool card_connected(benchmark::State& state) {
  process_root();
  static CardEmulator card;
  if (!card.ok()) {
    state.SkipWithError("rzcardd did not start");
    return false;
  }
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::int32_t port = 0;
  while (RZPortStatusGet(&port) != RZ_SUCCESS || port != 4) {
    if (std::chrono::steady_clock::now() > give_up) {
      state.SkipWithError("the card did not connect");
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

ScanResultBuffer result_buffer() {
  ScanResultBuffer b{};
  b.TS.Type = ScanResultBufferType;
  b.TS.Size = sizeof b;
  return b;
}

void scan_networks(benchmark::State& state, bool held) {
  if (!card_connected(state)) return;
  if (held && RZConnect() != RZ_SUCCESS) return state.SkipWithError("RZConnect failed");
  std::uint32_t count = 0;
  for (auto _ : state) {
    if (RZScanNetworkGet(&count) != RZ_SUCCESS) state.SkipWithError("RZScanNetworkGet failed");
  }
  state.counters["networks"] = count;
  if (held) RZDisconnect();
}

void ap_name(benchmark::State& state, bool held) {
  if (!card_connected(state)) return;
  if (held && RZConnect() != RZ_SUCCESS) return state.SkipWithError("RZConnect failed");
  std::uint32_t count = 0;
  std::uint8_t current[6] = {};
  ScanResultBuffer b = result_buffer();
  std::uint32_t index = 0;
  if (RZScanAPGet(&count) == RZ_SUCCESS && RZCurrentBSSIDGet(current) == RZ_SUCCESS) {
    for (std::uint32_t i = 1; i <= count && index == 0; ++i) {
      if (RZScanNetworkResultGet(&b, i) == RZ_SUCCESS && std::memcmp(b.BSSID, current, 6) == 0) index = i;
    }
  }
  if (index == 0) return state.SkipWithError("the current access point was not in the scan");
  for (auto _ : state) {
    if (RZScanAPResultGet(&b, index) != RZ_SUCCESS) state.SkipWithError("RZScanAPResultGet failed");
  }
  state.SetLabel(b.APName);
  if (held) RZDisconnect();
}

void BM_RZScanNetworkGetHeld(benchmark::State& s) { scan_networks(s, true); }
void BM_RZScanNetworkGetTemporary(benchmark::State& s) { scan_networks(s, false); }
void BM_RZScanAPResultGetHeld(benchmark::State& s) { ap_name(s, true); }
void BM_RZScanAPResultGetTemporary(benchmark::State& s) { ap_name(s, false); }

BENCHMARK(BM_RZScanNetworkGetHeld)->Name("BM_RZScanNetworkGet/held")->Iterations(kIterations)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RZScanNetworkGetTemporary)->Name("BM_RZScanNetworkGet/temporary")->Iterations(kIterations)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RZScanAPResultGetHeld)->Name("BM_RZScanAPResultGet/held")->Iterations(kIterations)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RZScanAPResultGetTemporary)->Name("BM_RZScanAPResultGet/temporary")->Iterations(kIterations)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
