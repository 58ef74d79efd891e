// What a call made without RZConnect pays for its temporary connection,
// step by step, through the driver channel the library is built on:
// the OS query of RZConnect, the instance discovery (the registry walk over
// instances 1 to 9), the open (device open, connect exchange, driver check,
// release), the claim, and the final disconnect with the device closed.
// The discovery keeps its last walk while the registry is unchanged;
// BM_Temporary/discovery_after_change is the walk after a write.
// BM_TemporaryChannel is all of it in the library's order, without the
// library's call frames and trace lines.

#include <cstdint>

#include "bench/calls_bench.h"
#include "bench/calls_fixture.h"
#include "driver/adapter_context.h"
#include "driver/driver_check.h"
#include "driver/instance_walk.h"
#include "driver/ltv.h"
#include "driver/os_type.h"
#include "driver/requests.h"
#include "driver/uil_codes.h"
#include "platform/registry/registry.h"
#include "regaccess/reg_access.h"

namespace rz::bench {
namespace {

constexpr char16_t kOem[] = u"ZEB";

// Visits every instance without opening anything.
std::int32_t visit(const char16_t*, const char16_t*, void*) { return 1; }

// The library's step: open the first instance that opens, claim it.
std::int32_t open_first(const char16_t* key, const char16_t*, void* user) {
  auto** ctx = static_cast<rz::driver::AdapterContext**>(user);
  if (*ctx != nullptr) return 1;
  const std::int32_t result = rz::driver::adapter_open(key, kOem, ctx);
  const bool held = result == rz::driver::UIL_SUCCESS || result == rz::driver::UIL_ERR_IN_USE;
  if (held) rz::driver::adapter_claim(*ctx);
  return held || result == rz::driver::UIL_ERR_NO_DRV ? 1 : 0;
}

// An open context for the steps measured on their own.
class HeldContext {
 public:
  HeldContext() { ok_ = rz::driver::adapter_open(u"", kOem, &ctx_) == rz::driver::UIL_SUCCESS; }
  ~HeldContext() {
    if (ctx_) rz::driver::adapter_disconnect(ctx_);
    rz::driver::adapter_close(&ctx_);
  }
  bool ok() const { return ok_; }
  rz::driver::AdapterContext* get() const { return ctx_; }

 private:
  rz::driver::AdapterContext* ctx_ = nullptr;
  bool ok_ = false;
};

}  // namespace

void BM_TemporaryOsType(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(rz::driver::GetOSType(nullptr));
}

void BM_TemporaryDiscovery(benchmark::State& state) {
  if (!calls_device_ready(state)) return;
  for (auto _ : state) benchmark::DoNotOptimize(rz::driver::walk_instances(&visit, kOem));
}

void BM_TemporaryDiscoveryAfterChange(benchmark::State& state) {
  if (!calls_device_ready(state)) return;
  std::uint32_t n = 0;
  for (auto _ : state) {
    state.PauseTiming();
    rz::regaccess::reg_write_number(rz::reg::kLocalMachine, u"Bench", u"Changes", ++n);
    state.ResumeTiming();
    benchmark::DoNotOptimize(rz::driver::walk_instances(&visit, kOem));
  }
}

void BM_TemporaryOpenClose(benchmark::State& state) {
  if (!calls_device_ready(state)) return;
  for (auto _ : state) {
    rz::driver::AdapterContext* ctx = nullptr;
    benchmark::DoNotOptimize(rz::driver::adapter_open(u"", kOem, &ctx));
    rz::driver::adapter_close(&ctx);
  }
}

void BM_TemporaryCheck(benchmark::State& state) {
  if (!calls_device_ready(state)) return;
  HeldContext ctx;
  if (!ctx.ok()) return state.SkipWithError("adapter_open failed");
  for (auto _ : state) benchmark::DoNotOptimize(rz::driver::adapter_check_driver(ctx.get()));
}

void BM_TemporaryClaim(benchmark::State& state) {
  if (!calls_device_ready(state)) return;
  HeldContext ctx;
  if (!ctx.ok()) return state.SkipWithError("adapter_open failed");
  for (auto _ : state) {
    benchmark::DoNotOptimize(rz::driver::adapter_claim(ctx.get()));
    ctx.get()->attached = 0;  // as after a release, without its exchange
  }
}

void BM_TemporaryDisconnect(benchmark::State& state) {
  if (!calls_device_ready(state)) return;
  for (auto _ : state) {
    state.PauseTiming();
    rz::driver::AdapterContext* ctx = nullptr;
    rz::driver::adapter_open(u"", kOem, &ctx);
    state.ResumeTiming();
    rz::driver::adapter_disconnect(ctx);
    rz::driver::adapter_close(&ctx);
  }
}

void BM_TemporaryChannel(benchmark::State& state) {
  if (!calls_device_ready(state)) return;
  rz::driver::LtvBuffer<1> record(0xFC03);
  for (auto _ : state) {
    rz::driver::GetOSType(nullptr);
    rz::driver::AdapterContext* ctx = nullptr;
    rz::driver::walk_instances(&open_first, kOem, &ctx);
    record.head.length = 2;
    benchmark::DoNotOptimize(rz::driver::adapter_get(ctx, record.ltv()));
    if (ctx) rz::driver::adapter_disconnect(ctx);
    rz::driver::adapter_close(&ctx);
  }
}

}  // namespace rz::bench
