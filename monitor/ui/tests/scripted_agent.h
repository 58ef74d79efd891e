#pragma once
// A stand-in for the adapter agent: it answers record reads from a table
// the test sets, so the real providers turn a scripted card state into the
// items the monitor window and the status page receive.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <vector>

#include "monitor/model/adapter_access.h"
#include "monitor/model/item_provider.h"
#include "monitor/model/status_bus.h"

namespace rz::monitor::testing {

class ScriptedAgent final : public rz::model::Object<rz::model::AdapterAccess, rz::model::ItemProvider> {
 public:
  static rz::model::Ref<ScriptedAgent> Create() { return rz::model::Ref<ScriptedAgent>(new ScriptedAgent()); }
  // A bus whose agent is this one.
  static rz::model::Ref<rz::model::StatusBus> BusWith(const rz::model::Ref<ScriptedAgent>& agent);

  // A record's data words (after the type word); reads of records not set fail.
  void set(std::uint16_t type, std::initializer_list<std::uint16_t> words) { records_[type] = words; }
  void set(std::uint16_t type, std::vector<std::uint16_t> words) { records_[type] = std::move(words); }
  void remove(std::uint16_t type) { records_.erase(type); }
  // Reads of a record type since the last forget_reads().
  int reads(std::uint16_t type) const {
    auto it = reads_.find(type);
    return it == reads_.end() ? 0 : it->second;
  }
  void forget_reads() { reads_.clear(); }

  // The card states the tests use.
  void driver_ready(bool ready);            // radio status flags
  void driver_incompatible();               // ready, but a firmware does not fit
  void port(std::uint16_t status, std::uint16_t channel = 1, std::uint16_t encryption = 0);
  void quality(std::int16_t quality, std::int16_t signal = 100, std::int16_t noise = 54);
  void network(const char* ssid, std::uint8_t bssid_last = 1);

  rz::model::HResult GetRecord(std::uint16_t record_type, void* buffer, std::uint32_t size_bytes) override;
  rz::model::HResult TakeNotice(std::uint16_t, void*, std::uint32_t, std::uint16_t) override {
    return rz::model::E_FAIL;
  }
  rz::model::HResult Action(std::uint16_t) override { return rz::model::S_OK; }
  rz::model::HResult PutRecord(rz::driver::Ltv*) override { return rz::model::E_FAIL; }
  rz::model::HResult SendDiagnostic(const void*, std::uint32_t, std::uint16_t) override {
    return rz::model::E_FAIL;
  }
  rz::model::HResult GetConnectionError(std::int32_t* code) override {
    if (code) *code = 0;
    return rz::model::S_OK;
  }

  rz::model::HResult Connect(rz::model::ItemSink*) override { return rz::model::S_OK; }
  rz::model::HResult Attach(rz::model::StatusBus*) override { return rz::model::S_OK; }
  rz::model::HResult Detach() override { return rz::model::S_OK; }
  rz::model::HResult Provides(rz::model::ItemTypeId, std::int32_t* flag) override {
    if (flag) *flag = 0;
    return rz::model::S_OK;
  }

 private:
  ScriptedAgent() = default;
  ~ScriptedAgent() override = default;

  std::map<std::uint16_t, std::vector<std::uint16_t>> records_;
  std::map<std::uint16_t, int> reads_;
};

}  // namespace rz::monitor::testing
