// The station monitor's model: deliveries per second the status bus
// sustains (one item published to ten subscribed sinks, as a tick reaches
// the monitor's pollers), and the site monitor's merge of scan results into
// its table (100 results of 32 entries).

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "monitor/model/item_base.h"
#include "monitor/model/scan_entry.h"
#include "monitor/model/scan_table.h"
#include "monitor/model/status_bus.h"

namespace rz::model {
namespace {

class Item final : public ItemBase<StatusItem> {
 public:
  Item() : ItemBase(kTickFast) {}
};

class CountingSink final : public Object<ItemSink> {
 public:
  HResult OnItem(StatusItem*) override {
    ++count;
    return S_OK;
  }
  std::uint64_t count = 0;
};

void BM_PublishToTenSinks(benchmark::State& state) {
  Ref<StatusBus> bus = StatusBus::Create({});
  bus->Start();
  std::array<Ref<CountingSink>, 10> sinks;
  for (auto& s : sinks) {
    s = Ref<CountingSink>(new CountingSink());
    bus->Subscribe(s.get(), kTickFast);
  }
  Ref<Item> item(new Item());
  for (auto _ : state) bus->Publish(item.get());
  state.counters["deliveries/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * sinks.size(),
                         benchmark::Counter::kIsRate);
  bus->Stop();
}
BENCHMARK(BM_PublishToTenSinks);

constexpr int kResults = 100;
constexpr int kEntriesPerResult = 32;
constexpr int kNetworks = 8;  // of the same stations: four access points each

using Entry = std::array<std::uint8_t, kScanEntrySize>;

// A scan entry as the driver delivers it: station n of network n % kNetworks.
Entry make_entry(int station, int network) {
  Entry e{};
  auto put16 = [&](std::size_t at, int v) {
    e[at] = static_cast<std::uint8_t>(v);
    e[at + 1] = static_cast<std::uint8_t>(v >> 8);
  };
  put16(0, 1 + station % 11);  // channel
  put16(2, 54);                // noise
  put16(4, 90 + station % 20);  // signal
  const std::uint8_t bssid[6] = {0x02, 0x52, 0x5a, 0x10, static_cast<std::uint8_t>(station >> 8),
                                 static_cast<std::uint8_t>(station)};
  std::memcpy(e.data() + 6, bssid, 6);
  put16(12, 100);  // beacon interval
  put16(14, 1);    // infrastructure
  char ssid[33];
  const int n = std::snprintf(ssid, sizeof ssid, "Network number %d", network);
  put16(16, n);
  std::memcpy(e.data() + 18, ssid, static_cast<std::size_t>(n));
  return e;
}

// results[r][i]: entry i of result r. same_stations: every result hears the
// same 32 stations again (the usual case); otherwise every result brings 32
// stations never heard before, each announcing a network of its own (the
// table only grows).
std::vector<std::vector<Entry>> make_results(bool same_stations) {
  std::vector<std::vector<Entry>> results(kResults);
  for (int r = 0; r < kResults; ++r) {
    for (int i = 0; i < kEntriesPerResult; ++i) {
      const int station = same_stations ? i : r * kEntriesPerResult + i;
      results[static_cast<std::size_t>(r)].push_back(make_entry(station, same_stations ? station % kNetworks : station));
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
