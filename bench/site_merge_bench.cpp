// The site monitor's merge of scan results that bring only networks never
// heard before, as the table grows to the size in the benchmark's name:
// the cost per result stays the same at 100 and at 3,200 networks when each
// network name is converted once and found by its index.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/model_fixtures.h"
#include "monitor/model/scan_table.h"

namespace rz::model {
namespace {

constexpr int kEntriesPerResult = 20;

using Entry = rz::bench::ScanEntryBytes;

// Station n, the one access point of a network of its own.
Entry new_network(int n) { return rz::bench::scan_entry(n, n); }

// Arg: the networks the table holds at the end; every result brings
// kEntriesPerResult of them.
void BM_SiteMerge(benchmark::State& state) {
  const int networks = static_cast<int>(state.range(0));
  std::vector<Entry> entries;
  for (int n = 0; n < networks; ++n) entries.push_back(new_network(n));
  for (auto _ : state) {
    Ref<ScanTableItem> table(new ScanTableItem());
    for (const Entry& bytes : entries) {
      Ref<ScanEntryImpl> entry(new ScanEntryImpl(bytes.data()));
      table->Merge(entry.get());
    }
    benchmark::DoNotOptimize(table->group_count());
  }
  const double results = static_cast<double>(networks) / kEntriesPerResult;
  state.counters["per result"] = benchmark::Counter(static_cast<double>(state.iterations()) * results,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SiteMerge)->Arg(100)->Arg(3200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rz::model
