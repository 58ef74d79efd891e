// Deliveries per second the status bus sustains: one item published to ten
// subscribed sinks per iteration, as a tick reaches the monitor's pollers.

#include <benchmark/benchmark.h>

#include <array>

#include "monitor/model/item_base.h"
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

}  // namespace
}  // namespace rz::model
