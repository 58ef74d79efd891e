#pragma once
// A started status bus whose agent is an in-process stand-in, for feeding
// the monitor's engines crafted notification records: reads answer the
// card's own address and a station firmware range, writes, actions and
// sends succeed and are counted.

#include <cstdint>
#include <cstring>
#include <vector>

#include "monitor/model/adapter_access.h"
#include "monitor/model/driver_notice.h"
#include "monitor/model/item_provider.h"
#include "monitor/model/status_bus.h"

namespace rz::fuzz {

using namespace rz::model;

class StandInAgent final : public Object<AdapterAccess, ItemProvider> {
 public:
  std::uint8_t own_address[6] = {0x02, 0x52, 0x5A, 0x00, 0x00, 0x01};
  std::uint32_t sends = 0;

  HResult GetRecord(std::uint16_t type, void* buffer, std::uint32_t size) override {
    std::uint8_t r[16] = {};
    if (type == 0xFC01) {
      r[0] = 4;
      r[2] = 0x01;
      r[3] = 0xFC;
      std::memcpy(r + 4, own_address, 6);
    } else if (type == 0xFD21) {
      const std::uint16_t words[7] = {6, 0xFD21, 0, 4, 1, 1, 15};
      std::memcpy(r, words, sizeof words);
    } else {
      return E_FAIL;
    }
    std::memset(buffer, 0, size);
    std::memcpy(buffer, r, size < sizeof r ? size : sizeof r);
    return S_OK;
  }
  HResult TakeNotice(std::uint16_t, void*, std::uint32_t, std::uint16_t) override { return E_FAIL; }
  HResult Action(std::uint16_t) override { return S_OK; }
  HResult PutRecord(rz::driver::Ltv*) override { return S_OK; }
  HResult SendDiagnostic(const void*, std::uint32_t, std::uint16_t) override {
    ++sends;
    return S_OK;
  }
  HResult GetConnectionError(std::int32_t* code) override {
    *code = 0;
    return S_OK;
  }
  HResult Connect(ItemSink*) override { return S_OK; }
  HResult Attach(StatusBus*) override { return S_OK; }
  HResult Detach() override { return S_OK; }
  HResult Provides(ItemTypeId, std::int32_t* flag) override {
    *flag = 0;
    return S_OK;
  }
};

struct StandInBus {
  Ref<StandInAgent> agent{new StandInAgent()};
  Ref<StatusBus> bus;
  StandInBus() {
    Ref<StandInAgent> a = agent;
    bus = StatusBus::Create([a] { return AgentParts{a, a}; });
    bus->Start();
  }
  ~StandInBus() { bus->Stop(); }
  StandInBus(const StandInBus&) = delete;
  StandInBus& operator=(const StandInBus&) = delete;

  // Publishes the record as the agent publishes a drained notification.
  void notify(const std::uint8_t* record, std::size_t size) {
    Ref<DriverNoticeItem> n(new DriverNoticeItem(record, size));
    n->Set(kStateValid);
    bus->Publish(n.get());
  }
};

}  // namespace rz::fuzz
