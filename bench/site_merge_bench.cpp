// The site monitor's merge of scan results that bring only networks never
// heard before, as the table grows to the size in the benchmark's name:
// the cost per result stays the same at 100 and at 3,200 networks when each
// network name is converted once and found by its index.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "monitor/model/scan_entry.h"
#include "monitor/model/scan_table.h"

namespace rz::model {
namespace {

constexpr int kEntriesPerResult = 20;

using Entry = std::array<std::uint8_t, kScanEntrySize>;

void put16(Entry& e, std::size_t at, int v) {
  e[at] = static_cast<std::uint8_t>(v);
  e[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// Station n, the one access point of a network of its own.
Entry new_network(int n) {
  Entry e{};
  put16(e, 0, 1 + n % 11);   // channel
  put16(e, 2, 54);           // noise
  put16(e, 4, 90 + n % 20);  // signal
  const std::uint8_t bssid[6] = {0x02, 0x52, 0x5a, 0x10, static_cast<std::uint8_t>(n >> 8),
                                 static_cast<std::uint8_t>(n)};
  std::memcpy(e.data() + 6, bssid, sizeof bssid);
  put16(e, 12, 100);  // beacon interval
  put16(e, 14, 1);    // infrastructure
  char ssid[33];
  const int length = std::snprintf(ssid, sizeof ssid, "Network number %d", n);
  put16(e, 16, length);
  std::memcpy(e.data() + 18, ssid, static_cast<std::size_t>(length));
  return e;
}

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
