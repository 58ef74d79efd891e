/*
 * Polls the radio and port status through the bus's adapter agent on each fast tick and keeps the
 * results in two items, adapter_ and port_. Attach creates the items and fills them once, Connect
 * hands them to a new sink, and OnItem refreshes both and then commits them to the bus. The update
 * methods use the items unchecked, so they may run only between Attach and Detach.
 */
#include "monitor/model/adapter_status_provider.h"

#include <cstring>

#include "monitor/model/record_bytes.h"
#include "wire/record_types.h"

namespace rz::model {

namespace {

constexpr std::uint16_t kRadioStatus = rz::wire::rec::kRadioStatus;
constexpr std::uint16_t kPortStatus = rz::wire::rec::kPortStatus;
constexpr std::uint16_t kCurrentChannel = rz::wire::rec::kCurrentChannel;
constexpr std::uint16_t kEncryptionEnabled = rz::wire::rec::kEncryptionEnabled;

// Radio status flags (data word 10).
constexpr std::uint16_t kFlagsIncompatible = 0x3000;
// Either bit is enough for ready, but the incompatible bits are tested first: 0x4000 is ready,
// 0x5000 is incompatible.
constexpr std::uint16_t kFlagsReady = 0xC000;
constexpr std::int32_t kIncompatibleCode = 65;

}  // namespace

Ref<AdapterStatusProvider> AdapterStatusProvider::Create() {
  return Ref<AdapterStatusProvider>(new AdapterStatusProvider());
}

HResult AdapterStatusProvider::Connect(ItemSink* sink) {
  if (!sink) return E_INVALIDARG;
  // Gives a new sink the present state without waiting for a tick. Before Attach and after Detach
  // there are no items and nothing is sent.
  if (adapter_) sink->OnItem(adapter_.get());
  if (port_) sink->OnItem(port_.get());
  return S_OK;
}

HResult AdapterStatusProvider::Attach(StatusBus* bus) {
  bus_ = bus;
  if (!adapter_) adapter_ = Ref<AdapterInfoItem>(new AdapterInfoItem());
  if (!port_) port_ = Ref<PortInfoItem>(new PortInfoItem());
  // Both start without access, which stays their state if no agent is found below. Nothing is
  // committed here; that waits for the first tick.
  adapter_->Set(kStateNoAccess);
  port_->Set(kStateNoAccess);
  subscribe({kTickFast});
  if (Ref<AdapterAccess> access = agent()) {
    UpdateAdapterInfo(access.get());
    UpdatePortInfo(access.get());
  }
  return S_OK;
}

HResult AdapterStatusProvider::Detach() {
  unsubscribe({kTickFast});
  adapter_.reset();
  port_.reset();
  bus_.reset();
  return S_OK;
}

HResult AdapterStatusProvider::Provides(ItemTypeId type_id, std::int32_t* flag) {
  return answer(flag, type_id == kAdapterInfo || type_id == kPortInfo);
}

HResult AdapterStatusProvider::OnItem(StatusItem*) {
  if (!adapter_ || !port_) return S_OK;
  // Publishing may detach this provider; keep the items for the poll.
  Ref<AdapterInfoItem> adapter = adapter_;
  Ref<PortInfoItem> port = port_;
  Ref<StatusBus> bus = bus_;
  if (Ref<AdapterAccess> access = agent()) {
    UpdateAdapterInfo(access.get());
    UpdatePortInfo(access.get());
  } else {
    adapter->Set(kStateNoAccess);
    port->Set(kStateNoAccess);
  }
  // Both items are refreshed before either is committed, so a sink called for the first does not
  // see a port item from the previous tick.
  adapter->Commit(bus.get());
  port->Commit(bus.get());
  return S_OK;
}

void AdapterStatusProvider::UpdateAdapterInfo(AdapterAccess* agent) {
  AdapterInfoItem& info = *adapter_;
  const HResult r = agent->GetRecord(kRadioStatus, info.radio_status_, sizeof info.radio_status_);
  // Holds S_OK or the agent's E_FAIL, not the driver's own code; only the incompatible case
  // replaces it.
  info.error_code_ = r;
  if (r != S_OK) {
    info.Set(kStateNoAccess);
    return;
  }
  // Data word 10 lies at byte 4 + 2 * 10 = 24 of the record, the word GetStatusWord24 returns.
  const std::uint16_t flags = data_word(info.radio_status_, sizeof info.radio_status_, 10);
  if (flags & kFlagsIncompatible) {
    info.error_code_ = kIncompatibleCode;
    info.Set(kStateNotAvailable);
    return;
  }
  // The identity copies are not cleared on the early returns, so they still hold what the last
  // ready poll read.
  if ((flags & kFlagsReady) == 0) {
    info.Set(kStateNotAvailable);
    return;
  }
  info.Set(kStateValid);
  const struct {
    std::uint16_t type;
    std::uint8_t* copy;
    std::uint32_t size;
  } reads[] = {
      {rz::wire::rec::kDriverIdentity, info.driver_id_, sizeof info.driver_id_},
      {rz::wire::rec::kPrimaryIdentity, info.primary_id_, sizeof info.primary_id_},
      {rz::wire::rec::kStationIdentity, info.station_id_, sizeof info.station_id_},
      {rz::wire::rec::kOwnMacAddress, info.own_address_, sizeof info.own_address_},
      {rz::wire::rec::kCardProfile, info.card_profile_, sizeof info.card_profile_},
  };
  // GetRecord leaves its buffer alone on failure, so without the clearing an earlier card's data
  // would remain. One failed read affects neither the other copies nor the valid state.
  for (const auto& read : reads)
    if (agent->GetRecord(read.type, read.copy, read.size) != S_OK) std::memset(read.copy, 0, read.size);
}

void AdapterStatusProvider::UpdatePortInfo(AdapterAccess* agent) {
  PortInfoItem& port = *port_;
  // Must be taken before GetRecord overwrites record_. After a failed read the old record remains,
  // so the next good one is compared with the last status actually read.
  const std::uint16_t old_status = port.port_status();
  if (agent->GetRecord(kPortStatus, port.record_, sizeof port.record_) != S_OK) {
    port.Set(kStateNotAvailable);
    return;
  }
  const std::uint16_t status = port.port_status();
  if (status <= 1) {
    // Not connected either way, but a change between 0 and 1 is published.
    if (status != old_status) port.Set(kStateValid);
    port.Set(kStateNotAvailable);
    return;
  }
  bool changed = status != old_status;
  std::uint8_t word_record[6] = {};
  if (agent->GetRecord(kCurrentChannel, word_record, sizeof word_record) == S_OK) {
    const std::uint16_t channel = data_word(word_record, sizeof word_record, 0);
    // A failed read keeps the old value and does not count as a change.
    changed |= channel != port.channel_;
    port.channel_ = channel;
  }
  if (agent->GetRecord(kEncryptionEnabled, word_record, sizeof word_record) == S_OK) {
    const std::uint16_t encryption = data_word(word_record, sizeof word_record, 0);
    changed |= encryption != port.encryption_;
    port.encryption_ = encryption;
  }
  // Passing through the other state makes new values count as a change although the item ends
  // valid as before. With status 2 throughout and the channel going from 6 to 11, only this step
  // marks the difference.
  if (changed) port.Set(kStateNotAvailable);
  port.Set(kStateValid);
}

}  // namespace rz::model
