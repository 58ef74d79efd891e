/*
 * Measures link quality while the card is with an access point and publishes each reading. A port
 * report switches connected_ on or off and, when on, measures at once; the slow ticks in between
 * measure only while it is on. Attach creates the item, and ReadQuality refills it in place before
 * each publish.
 */
#include "monitor/model/quality_provider.h"

#include "monitor/model/item_ref.h"
#include "monitor/model/port_info.h"
#include "monitor/model/record_bytes.h"
#include "wire/record_types.h"

namespace rz::model {

namespace {
constexpr std::uint16_t kQualityRecord = rz::wire::rec::kCommunicationsQuality;

// Sign-extends data word n: 0xFFA1 becomes -95, not 65441. A word beyond the record's size reads
// as 0.
std::int32_t signed_word(const std::uint8_t* record, std::size_t size, std::size_t n) {
  return static_cast<std::int16_t>(data_word(record, size, n));
}
}  // namespace

Ref<QualityProvider> QualityProvider::Create() { return Ref<QualityProvider>(new QualityProvider()); }

HResult QualityProvider::Connect(ItemSink* sink) {
  if (!sink) return E_INVALIDARG;
  if (quality_) sink->OnItem(quality_.get());
  return S_OK;
}

HResult QualityProvider::Attach(StatusBus* bus) {
  bus_ = bus;
  if (!quality_) quality_ = Ref<CommsQualityItem>(new CommsQualityItem());
  subscribe({kTickSlow, kPortInfo});
  return S_OK;
}

HResult QualityProvider::Detach() {
  unsubscribe({kTickSlow, kPortInfo});
  quality_.reset();
  bus_.reset();
  return S_OK;
}

HResult QualityProvider::Provides(ItemTypeId type_id, std::int32_t* flag) {
  return answer(flag, type_id == kCommsQuality);
}

HResult QualityProvider::OnItem(StatusItem* item) {
  Ref<AdapterAccess> access = agent();
  if (!access || !item || !quality_) return S_OK;
  Ref<CommsQualityItem> quality = quality_;
  ItemRef<PortInfo> port(item);
  // An item that yields no PortInfo is taken as a tick.
  if (!port) {
    if (connected_) ReadQuality(access.get());
    return S_OK;
  }
  // The port's state is not looked at: its status says whether to measure.
  std::uint16_t status = 0;
  port->GetPortStatus(&status);
  if (port_with_access_point(status)) {
    connected_ = 1;
    // Set before the read, because ReadQuality publishes the item with whatever state it has.
    quality->Set(kStateValid);
    ReadQuality(access.get());
  } else {
    quality->Set(kStateNotAvailable);
    quality->Commit(bus_.get());
    connected_ = 0;
  }
  return S_OK;
}

void QualityProvider::ReadQuality(AdapterAccess* agent) {
  std::uint8_t record[10] = {};
  // A failed read keeps the last values and publishes nothing.
  if (agent->GetRecord(kQualityRecord, record, sizeof record) != S_OK) return;
  Ref<CommsQualityItem> quality = quality_;
  quality->quality_ = signed_word(record, sizeof record, 0);
  quality->signal_ = signed_word(record, sizeof record, 1);
  quality->noise_ = signed_word(record, sizeof record, 2);
  if (bus_) bus_->Publish(quality.get());
}

}  // namespace rz::model
