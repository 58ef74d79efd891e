#pragma once
// What the model's benchmarks share: a status bus with ten counting sinks on
// the fast tick (as a tick reaches the monitor's pollers), and scan entries
// as the driver delivers them.

#include <array>
#include <cstdint>

#include "monitor/model/item_base.h"
#include "monitor/model/scan_entry.h"
#include "monitor/model/status_bus.h"

namespace rz::bench {

class TickItem final : public model::ItemBase<model::StatusItem> {
 public:
  TickItem() : ItemBase(model::kTickFast) {}
};

class CountingSink final : public model::Object<model::ItemSink> {
 public:
  model::HResult OnItem(model::StatusItem*) override {
    ++count;
    return model::S_OK;
  }
  std::uint64_t count = 0;
};

// A started bus with ten sinks subscribed to the fast tick, and an item of
// that tick to publish; stopped when it goes.
struct TenSinkBus {
  TenSinkBus();
  ~TenSinkBus();
  TenSinkBus(const TenSinkBus&) = delete;
  TenSinkBus& operator=(const TenSinkBus&) = delete;

  model::Ref<model::StatusBus> bus;
  std::array<model::Ref<CountingSink>, 10> sinks;
  model::Ref<TickItem> item;
};

using ScanEntryBytes = std::array<std::uint8_t, model::kScanEntrySize>;

// Station `station` (channel, levels and address drawn from its number)
// announcing the network "Network number <network>".
ScanEntryBytes scan_entry(int station, int network);

}  // namespace rz::bench
