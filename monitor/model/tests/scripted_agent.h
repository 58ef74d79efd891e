#pragma once
// An in-process stand-in for the adapter agent, shared by the model's, the
// monitor window's and the fuzz targets' tests: record reads answer from a
// table the test sets (a type not set fails) and are counted, writes and
// actions succeed, diagnostic sends are kept, and every driver call can be
// logged. The card states below are what the real providers turn into the
// items the monitor shows.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "monitor/model/adapter_access.h"
#include "monitor/model/driver_notice.h"
#include "monitor/model/item_provider.h"
#include "monitor/model/status_bus.h"
#include "wire/record_types.h"

namespace rz::model::testing {

inline std::string hex16(std::uint16_t v) {
  char b[8];
  std::snprintf(b, sizeof b, "%04X", v);
  return b;
}

inline void put16(std::uint8_t* p, std::uint16_t v) {
  p[0] = static_cast<std::uint8_t>(v);
  p[1] = static_cast<std::uint8_t>(v >> 8);
}
inline void put16(std::vector<std::uint8_t>& r, std::size_t at, std::uint16_t v) { put16(&r[at], v); }

class ScriptedAgent final : public Object<AdapterAccess, ItemProvider> {
 public:
  static Ref<ScriptedAgent> Create() { return Ref<ScriptedAgent>(new ScriptedAgent()); }

  std::vector<std::string>* log = nullptr;       // driver calls, when set
  std::vector<std::vector<std::uint8_t>> frames;  // SendDiagnostic payloads
  bool send_fails = false;

  // A record's data words (after the type word).
  void set(std::uint16_t type, std::vector<std::uint16_t> words) { records_[type] = std::move(words); }
  void set(std::uint16_t type, std::initializer_list<std::uint16_t> words) {
    records_[type] = std::vector<std::uint16_t>(words);
  }
  void remove(std::uint16_t type) { records_.erase(type); }
  // Reads of a record type since the last forget_reads().
  int reads(std::uint16_t type) const {
    auto it = reads_.find(type);
    return it == reads_.end() ? 0 : it->second;
  }
  void forget_reads() { reads_.clear(); }

  // The card states the tests use.
  void own_address(const std::uint8_t* mac) {
    std::vector<std::uint16_t> words(3);
    for (std::size_t i = 0; i < 3; ++i) {
      words[i] = static_cast<std::uint16_t>(mac[2 * i] | mac[2 * i + 1] << 8);
    }
    set(rz::wire::rec::kOwnMacAddress, words);
  }
  // Station firmware whose supported range reaches top.
  void station_range(std::uint16_t top) { set(rz::wire::rec::kStationSupRange, {0, 1, 2, 1, top}); }
  void driver_ready(bool ready) { radio_status(ready ? kReadyFlags : 0); }
  // Ready, but a firmware does not fit.
  void driver_incompatible() { radio_status(kReadyFlags | kIncompatibleFlag); }
  void port(std::uint16_t status, std::uint16_t channel = 1, std::uint16_t encryption = 0) {
    set(rz::wire::rec::kPortStatus, {status});
    set(rz::wire::rec::kCurrentChannel, {channel});
    set(rz::wire::rec::kEncryptionEnabled, {encryption});
  }
  void quality(std::int16_t quality, std::int16_t signal = 100, std::int16_t noise = 54) {
    set(rz::wire::rec::kCommunicationsQuality,
        {static_cast<std::uint16_t>(quality), static_cast<std::uint16_t>(signal), static_cast<std::uint16_t>(noise)});
  }
  // Joined ssid through access point 02:52:5a:10:00:bssid_last.
  void network(const char* ssid, std::uint8_t bssid_last = 1) {
    set(rz::wire::rec::kCurrentBssid,
        {0x5202, 0x105a, static_cast<std::uint16_t>(bssid_last << 8)});
    std::vector<std::uint16_t> words(17, 0);
    const std::size_t n = std::min<std::size_t>(std::strlen(ssid), 32);
    words[0] = static_cast<std::uint16_t>(n);
    for (std::size_t i = 0; i < n; ++i) {
      words[1 + i / 2] |= static_cast<std::uint16_t>(static_cast<std::uint8_t>(ssid[i]) << (8 * (i % 2)));
    }
    set(rz::wire::rec::kCurrentSsid, words);
  }

  HResult GetRecord(std::uint16_t type, void* buffer, std::uint32_t size) override {
    note("get " + hex16(type));
    ++reads_[type];
    auto it = records_.find(type);
    if (it == records_.end() || !buffer || size < 4) return E_FAIL;
    auto* out = static_cast<std::uint8_t*>(buffer);
    std::memset(out, 0, size);
    put16(out, static_cast<std::uint16_t>(it->second.size() + 1));
    put16(out + 2, type);
    for (std::size_t i = 0; i < it->second.size() && 4 + 2 * i + 1 < size; ++i) put16(out + 4 + 2 * i, it->second[i]);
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
    if (send_fails) return E_FAIL;
    const auto* b = static_cast<const std::uint8_t*>(buffer);
    frames.emplace_back(b, b + length);
    return S_OK;
  }
  HResult GetConnectionError(std::int32_t* code) override {
    if (code) *code = 0;
    return S_OK;
  }
  HResult Connect(ItemSink*) override { return S_OK; }
  HResult Attach(StatusBus*) override { return S_OK; }
  HResult Detach() override { return S_OK; }
  HResult Provides(ItemTypeId, std::int32_t* flag) override {
    if (flag) *flag = 0;
    return S_OK;
  }

 private:
  // Radio status data word 10: the driver's readiness bits.
  static constexpr std::uint16_t kReadyFlags = 0xC000;
  static constexpr std::uint16_t kIncompatibleFlag = 0x1000;

  ScriptedAgent() = default;
  ~ScriptedAgent() override = default;

  void radio_status(std::uint16_t flags) {
    std::vector<std::uint16_t> words(14, 0);
    words[10] = flags;
    set(rz::wire::rec::kRadioStatus, words);
  }
  void note(const std::string& s) {
    if (log) log->push_back(s);
  }

  std::map<std::uint16_t, std::vector<std::uint16_t>> records_;
  std::map<std::uint16_t, int> reads_;
};

// A bus whose agent is this one (not started).
inline Ref<StatusBus> BusWith(const Ref<ScriptedAgent>& agent) {
  return StatusBus::Create([agent] { return AgentParts{Ref<AdapterAccess>(agent.get()), Ref<ItemProvider>(agent.get())}; });
}

// A notification record as the agent would publish it.
inline Ref<DriverNoticeItem> MakeNotice(const std::uint8_t* record, std::size_t size) {
  Ref<DriverNoticeItem> n(new DriverNoticeItem(record, size));
  n->Set(kStateValid);
  return n;
}
inline Ref<DriverNoticeItem> MakeNotice(const std::vector<std::uint8_t>& record) {
  return MakeNotice(record.data(), record.size());
}

// A started bus whose agent is a scripted one.
struct ScriptedBus {
  Ref<ScriptedAgent> agent = ScriptedAgent::Create();
  Ref<StatusBus> bus = BusWith(agent);
  ScriptedBus() { bus->Start(); }
  ~ScriptedBus() { bus->Stop(); }
  ScriptedBus(const ScriptedBus&) = delete;
  ScriptedBus& operator=(const ScriptedBus&) = delete;

  // Publishes the record as the agent publishes a drained notification.
  void notify(const std::uint8_t* record, std::size_t size) {
    Ref<DriverNoticeItem> n = MakeNotice(record, size);
    bus->Publish(n.get());
  }
};

}  // namespace rz::model::testing
