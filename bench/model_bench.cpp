// The station monitor's model: deliveries per second the status bus
// sustains (one item published to ten subscribed sinks, as a tick reaches
// the monitor's pollers), and the site monitor's merge of scan results into
// its table (100 results of 32 entries).

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/model_fixtures.h"
#include "monitor/model/scan_table.h"

namespace rz::model {
namespace {

void BM_PublishToTenSinks(benchmark::State& state) {
  rz::bench::TenSinkBus ten;
  for (auto _ : state) ten.bus->Publish(ten.item.get());
  state.counters["deliveries/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * ten.sinks.size(),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PublishToTenSinks);

constexpr int kResults = 100;
constexpr int kEntriesPerResult = 32;
constexpr int kNetworks = 8;  // of the same stations: four access points each

using Entry = rz::bench::ScanEntryBytes;

// results[r][i]: entry i of result r. same_stations: every result hears the
// same 32 stations again (the usual case); otherwise every result brings 32
// stations never heard before, each announcing a network of its own (the
// table only grows).
std::vector<std::vector<Entry>> make_results(bool same_stations) {
  std::vector<std::vector<Entry>> results(kResults);
  for (int r = 0; r < kResults; ++r) {
    for (int i = 0; i < kEntriesPerResult; ++i) {
      const int station = same_stations ? i : r * kEntriesPerResult + i;
      results[static_cast<std::size_t>(r)].push_back(
          rz::bench::scan_entry(station, same_stations ? station % kNetworks : station));
    }
  }
  return results;
}

// As the site monitor engine takes a result: one entry object per entry,
// merged into the table.
void BM_SiteMonitorMerge(benchmark::State& state) {
  const auto results = make_results(state.range(0) == 0);
  for (auto _ : state) {
    Ref<ScanTableItem> table(new ScanTableItem());
    for (const auto& result : results) {
      for (const Entry& bytes : result) {
        Ref<ScanEntryImpl> entry(new ScanEntryImpl(bytes.data()));
        table->Merge(entry.get());
      }
    }
    benchmark::DoNotOptimize(table->group_count());
  }
  state.counters["per result"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * kResults,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// 0: the same 32 stations in every result; 1: 32 new networks in every one.
BENCHMARK(BM_SiteMonitorMerge)->ArgName("new_stations")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rz::model
