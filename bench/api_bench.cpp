// A record read (the channel, 0xFC03) through the driver channel alone and
// through the API library: with RZConnect held, with the temporary
// connection of a call made while not connected, and a call refused by its
// argument check (nothing but the call frame).

#include <fcntl.h>

#include <cstdint>
#include <string>

#include "bench/calls_bench.h"
#include "bench/calls_fixture.h"
#include "driver/adapter_context.h"
#include "driver/ltv.h"
#include "driver/requests.h"
#include "platform/os/device_root.h"
#include "rzapi.h"

namespace rz::bench {

void BM_AdapterGetHeld(benchmark::State& state) {
  if (!calls_device_ready(state)) return;
  rz::driver::AdapterContext* ctx = nullptr;
  if (rz::driver::adapter_open(u"", u"ZEB", &ctx) != 0) {
    state.SkipWithError("adapter_open failed");
    rz::driver::adapter_close(&ctx);
    return;
  }
  rz::driver::LtvBuffer<1> record(0xFC03);
  for (auto _ : state) {
    record.head.length = 2;
    benchmark::DoNotOptimize(rz::driver::adapter_get(ctx, record.ltv()));
  }
  rz::driver::adapter_disconnect(ctx);
  rz::driver::adapter_close(&ctx);
}

// The floor of a held read as the trace log asks for it: the channel's
// round trip and the one failed open of "rzlog.txt" that finds tracing off
// for the call, as a bare system call.
void BM_AdapterGetHeldOneFailedOpen(benchmark::State& state) {
  if (!calls_device_ready(state)) return;
  rz::driver::AdapterContext* ctx = nullptr;
  if (rz::driver::adapter_open(u"", u"ZEB", &ctx) != 0) {
    state.SkipWithError("adapter_open failed");
    rz::driver::adapter_close(&ctx);
    return;
  }
  const std::string log = (rz::os::device_root() / "rzlog.txt").string();
  rz::driver::LtvBuffer<1> record(0xFC03);
  for (auto _ : state) {
    record.head.length = 2;
    benchmark::DoNotOptimize(rz::driver::adapter_get(ctx, record.ltv()));
    benchmark::DoNotOptimize(::open(log.c_str(), O_RDONLY | O_CLOEXEC));
  }
  rz::driver::adapter_disconnect(ctx);
  rz::driver::adapter_close(&ctx);
}

void BM_RZChannelGetHeld(benchmark::State& state) {
  if (!calls_device_ready(state)) return;
  if (RZConnect() != RZ_SUCCESS) {
    state.SkipWithError("RZConnect failed");
    return;
  }
  std::int32_t channel = 0;
  for (auto _ : state) benchmark::DoNotOptimize(RZChannelGet(&channel));
  if (RZChannelGet(&channel) != RZ_SUCCESS) state.SkipWithError("RZChannelGet failed");
  RZDisconnect();
}

void BM_RZChannelGetTemporary(benchmark::State& state) {
  if (!calls_device_ready(state)) return;
  std::int32_t channel = 0;
  for (auto _ : state) benchmark::DoNotOptimize(RZChannelGet(&channel));
  if (RZChannelGet(&channel) != RZ_SUCCESS) state.SkipWithError("RZChannelGet failed");
}

void BM_RZChannelGetBadArgument(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(RZChannelGet(nullptr));
}

}  // namespace rz::bench
