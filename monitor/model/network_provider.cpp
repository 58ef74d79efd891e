/*
 * Turns port reports and fast ticks into published changes of two items, the access point's
 * address and the network name. A port report stores the port status; after that, and on each
 * tick, OnItem polls the record that the stored status calls for. The last bytes read are compared
 * with the new ones, so an unchanged network is not published again. The items exist only between
 * Attach and Detach, and a sink called during a publish can end that span, so the methods hold
 * local references and check members again.
 */
#include "monitor/model/network_provider.h"

#include <cstring>

#include "monitor/model/item_ref.h"
#include "monitor/model/port_info.h"
#include "monitor/model/record_bytes.h"
#include "wire/record_types.h"

namespace rz::model {

namespace {
constexpr std::uint16_t kCurrentBssidRecord = rz::wire::rec::kCurrentBssid;
constexpr std::uint16_t kCurrentSsidRecord = rz::wire::rec::kCurrentSsid;
constexpr std::size_t kSsidLengthOffset = 4;
constexpr std::size_t kSsidOffset = 6;
constexpr std::size_t kSsidBytes = 32;

// SSID length and bytes of a 0xFD41 record, as far as the record holds them.
bool same_ssid(const std::uint8_t* a, const std::uint8_t* b) {
  // A length above 32 is compared as it stands but not used as a byte count: two records that both
  // claim 40 match when their 32 held bytes match.
  const std::uint16_t length = le16(a + kSsidLengthOffset);
  if (length != le16(b + kSsidLengthOffset)) return false;
  const std::size_t n = length < kSsidBytes ? length : kSsidBytes;
  return std::memcmp(a + kSsidOffset, b + kSsidOffset, n) == 0;
}
}  // namespace

Ref<NetworkProvider> NetworkProvider::Create() { return Ref<NetworkProvider>(new NetworkProvider()); }

NetworkProvider::NetworkProvider() : bssid_record_(new BssidRecord()) {}

NetworkProvider::~NetworkProvider() {
  // Items kept by others must not read the address once this is gone.
  bssid_record_->attached = false;
}

HResult NetworkProvider::Connect(ItemSink* sink) {
  if (!sink) return E_INVALIDARG;
  if (bssid_) sink->OnItem(bssid_.get());
  if (name_) sink->OnItem(name_.get());
  return S_OK;
}

HResult NetworkProvider::Attach(StatusBus* bus) {
  // Stored first, since subscribe goes through bus_.
  bus_ = bus;
  name_ = Ref<NetworkNameItem>(new NetworkNameItem());
  bssid_ = Ref<CurrentBssidItem>(new CurrentBssidItem(bssid_record_.get()));
  ClearBssid();
  last_port_status_ = 0;
  subscribe({kTickFast, kPortInfo});
  return S_OK;
}

HResult NetworkProvider::Detach() {
  unsubscribe({kTickFast, kPortInfo});
  bssid_.reset();
  name_.reset();
  bus_.reset();
  return S_OK;
}

HResult NetworkProvider::Provides(ItemTypeId type_id, std::int32_t* flag) {
  return answer(flag, type_id == kNetworkName || type_id == kCurrentBssid);
}

HResult NetworkProvider::OnItem(StatusItem* item) {
  Ref<AdapterAccess> access = agent();
  if (!access || !item || !name_ || !bssid_) return S_OK;
  // Publishing may detach this provider; keep what the poll works on.
  Ref<NetworkNameItem> name = name_;
  Ref<CurrentBssidItem> bssid = bssid_;
  Ref<StatusBus> bus = bus_;
  ItemTypeId type = -1;
  item->GetType(&type);
  if (type == kPortInfo) {
    OnPortInfo(item, access.get());
    bssid->Commit(bus.get());
    name->Commit(bus.get());
  }
  // A sink may have detached the provider during the calls above, and ReadBssid needs the items.
  if (!name_) return S_OK;
  if (last_port_status_ == kPortPeerToPeer) ReadSsid(access.get());
  else if (port_with_access_point(last_port_status_)) ReadBssid(access.get());
  return S_OK;
}

void NetworkProvider::OnPortInfo(StatusItem* item, AdapterAccess* access) {
  ItemState state = kStateNotAvailable;
  item->GetState(&state);
  ItemRef<PortInfo> port(item);
  std::uint16_t status = 0;
  // A port that is not valid (radio off, disabled, unreadable) is not
  // connected either: nothing of the last access point holds any more.
  if (state == kStateValid && port) port->GetPortStatus(&status);
  last_port_status_ = status;
  if (port_not_connected(status)) {
    SetBoth(kStateNotAvailable);
    ClearBssid();
    // With the stored name and address zeroed, a return to the same named network compares as a
    // change.
    std::memset(name_->record_, 0, sizeof name_->record_);
  } else if (status == kPortPeerToPeer) {
    ClearBssid();
    SetBoth(kStateNotAvailable);
    ReadSsid(access);
  } else if (port_with_access_point(status)) {
    // Not available first, so that a successful read below is a state change and is published even
    // if the address is the same as before.
    SetBoth(kStateNotAvailable);
    ReadBssid(access);
    ReadSsid(access);
  }
}

void NetworkProvider::SetBoth(ItemState s) {
  bssid_->Set(s);
  name_->Set(s);
}

void NetworkProvider::ClearBssid() { std::memset(bssid_record_->record, 0, sizeof bssid_record_->record); }

void NetworkProvider::ReadBssid(AdapterAccess* agent) {
  Ref<CurrentBssidItem> bssid = bssid_;
  std::uint8_t record[sizeof bssid_record_->record] = {};
  const bool read = agent->GetRecord(kCurrentBssidRecord, record, sizeof record) == S_OK;
  bssid->Set(read ? kStateValid : kStateNotAvailable);
  bool changed = false;
  if (read && std::memcmp(record + 4, bssid_record_->address(), kMacSize) != 0) {
    std::memcpy(bssid_record_->record, record, sizeof record);
    changed = true;
  }
  if (bssid->state() != bssid->previous_state() || changed) {
    // The name goes first, so it has been polled again by the time sinks hear of the new address.
    ReadSsid(agent);
    if (bus_) bus_->Publish(bssid.get());
  }
  bssid->Set(bssid->state());  // previous := state
}

void NetworkProvider::ReadSsid(AdapterAccess* agent) {
  if (!name_) return;
  Ref<NetworkNameItem> name = name_;
  std::uint8_t record[NetworkNameItem::kRecordSize] = {};
  bool changed = false;
  // A failed read or a zero length word leaves the name and its state as they were, unlike
  // ReadBssid, where a failed read makes the item not available.
  if (agent->GetRecord(kCurrentSsidRecord, record, sizeof record) == S_OK && le16(record) != 0) {
    name->Set(kStateValid);
    if (!same_ssid(record, name->record_)) {
      std::memcpy(name->record_, record, sizeof record);
      changed = true;
    }
  }
  if (name->state() != name->previous_state() || changed) {
    if (bus_) bus_->Publish(name.get());
  }
  // Makes the previous state equal to the current one. Without this, a failed read on the next
  // tick would find the two still different and publish the same change again.
  name->Set(name->state());
}

}  // namespace rz::model
