// rzreg export of one key holding many values: the text export the tool
// runs (one transaction, the key's values read in one statement), at several
// sizes so that the growth shows in the table. Goal: 4,000 values well under
// 0.2 s.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "bench/bench_root.h"
#include "bench/ratio_report.h"
#include "platform/registry/reg_text.h"
#include "platform/registry/registry.h"

namespace rz::bench {
namespace {

constexpr char16_t kKey[] = u"Software\\Export\\Wide";

// The key with exactly count values v0 .. v<count-1>.
bool fill_key(std::int64_t count) {
  process_root();
  rz::reg::reset();
  std::string text = "REGEDIT4\n\n[-HKEY_LOCAL_MACHINE\\Software\\Export]\n"
                     "[HKEY_LOCAL_MACHINE\\Software\\Export\\Wide]\n";
  for (std::int64_t i = 0; i < count; ++i) {
    text += "\"v" + std::to_string(i) + "\"=dword:" + std::to_string(i % 10) + "\n";
  }
  return rz::reg::import_text(text, "bench").ok();
}

void BM_RzregExport(benchmark::State& state) {
  if (!fill_key(state.range(0))) return state.SkipWithError("registry not writable");
  std::string out;
  for (auto _ : state) {
    if (rz::reg::export_text(kKey, true, &out) != rz::reg::kSuccess) {
      return state.SkipWithError("export failed");
    }
    benchmark::DoNotOptimize(out.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

constexpr Ratio kRatios[] = {
    {"BM_RzregExport/values:4000", "BM_RzregExport/values:100"},
};

}  // namespace
}  // namespace rz::bench

int main(int argc, char** argv) {
  using namespace rz::bench;
  benchmark::RegisterBenchmark("BM_RzregExport", BM_RzregExport)
      ->ArgName("values")
      ->Arg(100)
      ->Arg(1000)
      ->Arg(4000)
      ->Unit(benchmark::kMillisecond);
  return run_benchmarks(argc, argv, kRatios);
}
