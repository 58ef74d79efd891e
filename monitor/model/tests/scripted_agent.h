/*
 * Runs engines on a real bus without a driver underneath. ScriptedBus passes one agent to the bus
 * as both members of AgentParts and starts it, so what a test puts into the record table is what
 * an engine reads. In the other direction, calls end up in the log and sent frames in a list,
 * while MakeNotice wraps bytes that the test publishes itself. Words in records are stored low
 * byte first, and a table entry must exist before the engine asks for it.
 */
#pragma once
// An in-process stand-in for the adapter agent, for feeding the engines
// crafted records: GetRecord answers from a table of records (a missing
// type fails), and every driver call is logged.

#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "monitor/model/adapter_access.h"
#include "monitor/model/driver_notice.h"
#include "monitor/model/item_provider.h"
#include "monitor/model/status_bus.h"

namespace rz::model::testing {

inline std::string hex16(std::uint16_t v) {
  char b[8];
  std::snprintf(b, sizeof b, "%04X", v);
  return b;
}

class ScriptedAgent final : public Object<AdapterAccess, ItemProvider> {
 public:
  // Record bytes by type, length word first.
  std::map<std::uint16_t, std::vector<std::uint8_t>> records;
  // Borrowed and optional: while it is null nothing is logged, and a vector set here must outlive
  // the calls made on the agent.
  std::vector<std::string>* log = nullptr;
  std::vector<std::vector<std::uint8_t>> frames;  // SendDiagnostic payloads
  bool send_fails = false;

  HResult GetRecord(std::uint16_t type, void* buffer, std::uint32_t size) override {
    // Logged before the lookup, so a read that fails appears in the log as well.
    note("get " + hex16(type));
    auto it = records.find(type);
    if (it == records.end()) return E_FAIL;
    // Clearing first means that a record shorter than the buffer is followed by zeros; a longer
    // one is cut to the size. A missing type returns earlier and leaves the buffer as it was.
    std::memset(buffer, 0, size);
    std::memcpy(buffer, it->second.data(), std::min<std::size_t>(size, it->second.size()));
    return S_OK;
  }
  HResult TakeNotice(std::uint16_t, void*, std::uint32_t, std::uint16_t) override { return E_FAIL; }
  HResult Action(std::uint16_t code) override {
    note("action " + std::to_string(code));
    return S_OK;
  }
  HResult PutRecord(rz::driver::Ltv* record) override {
    note("put " + hex16(record->type) + "/" + std::to_string(record->length));
    return S_OK;
  }
  HResult SendDiagnostic(const void* buffer, std::uint32_t length, std::uint16_t type) override {
    note("send " + std::to_string(length) + "/" + std::to_string(type));
    // A refused send is in the log but not in the frame list.
    if (send_fails) return E_FAIL;
    auto* b = static_cast<const std::uint8_t*>(buffer);
    frames.emplace_back(b, b + length);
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

  void SetWordRecord(std::uint16_t type, std::vector<std::uint16_t> data) {
    std::vector<std::uint8_t> r(4 + 2 * data.size());
    // The length counts the type word and the data but not itself: five data words give length 6
    // in a record of 14 bytes.
    const auto length = static_cast<std::uint16_t>(data.size() + 1);
    r[0] = static_cast<std::uint8_t>(length);
    r[1] = static_cast<std::uint8_t>(length >> 8);
    r[2] = static_cast<std::uint8_t>(type);
    r[3] = static_cast<std::uint8_t>(type >> 8);
    for (std::size_t i = 0; i < data.size(); ++i) {
      r[4 + 2 * i] = static_cast<std::uint8_t>(data[i]);
      r[5 + 2 * i] = static_cast<std::uint8_t>(data[i] >> 8);
    }
    records[type] = r;
  }
  void SetOwnAddress(const std::uint8_t* mac) {
    std::vector<std::uint8_t> r = {5, 0, 0x01, 0xFC};
    r.insert(r.end(), mac, mac + 6);
    records[0xFC01] = r;
  }

 private:
  void note(const std::string& s) {
    if (log) log->push_back(s);
  }
};

// A bus whose agent is the scripted one, started.
struct ScriptedBus {
  Ref<ScriptedAgent> agent{new ScriptedAgent()};
  Ref<StatusBus> bus;
  ScriptedBus() {
    // The factory captures its own reference, so it keeps the agent alive without pointing into
    // this struct.
    Ref<ScriptedAgent> a = agent;
    bus = StatusBus::Create([a] { return AgentParts{a, a}; });
    bus->Start();
  }
  // The body runs before the members are released, so the bus is stopped while bus and agent still
  // exist.
  ~ScriptedBus() { bus->Stop(); }
};

// A notification record as the agent would publish it.
inline Ref<DriverNoticeItem> MakeNotice(const std::vector<std::uint8_t>& record) {
  Ref<DriverNoticeItem> n(new DriverNoticeItem(record.data(), record.size()));
  n->Set(kStateValid);
  return n;
}

// Does not grow the vector; both at and at + 1 must already be inside it.
inline void put16(std::vector<std::uint8_t>& r, std::size_t at, std::uint16_t v) {
  r[at] = static_cast<std::uint8_t>(v);
  r[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

}  // namespace rz::model::testing
