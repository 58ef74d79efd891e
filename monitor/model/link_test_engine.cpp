#include "monitor/model/link_test_engine.h"

#include <cstring>

#include "monitor/model/current_bssid.h"
#include "monitor/model/driver_notice.h"
#include "monitor/model/item_ref.h"
#include "monitor/model/link_test_partner.h"
#include "monitor/model/port_info.h"
#include "monitor/model/record_bytes.h"
#include "monitor/model/stale_notices.h"

namespace rz::model {

namespace {

// The address a CurrentBssid or LinkTestPartner item names; all zero when
// the item does not offer that interface.
template <class Named>
void named_address(StatusItem* item, std::uint8_t (&address)[kMacSize]) {
  ItemRef<Named> named(item);
  if (named) named->GetAddress(address, sizeof address);
}
}  // namespace

Ref<LinkTestEngine> LinkTestEngine::Create() { return Ref<LinkTestEngine>(new LinkTestEngine()); }

HResult LinkTestEngine::Attach(StatusBus* bus) {
  bus_ = bus;
  subscribe({kCurrentBssid, kLinkTestPartner, kPortInfo});
  return S_OK;
}

HResult LinkTestEngine::Detach() {
  // Includes the two types OnPortInfo subscribes to later, so a running test stops too.
  unsubscribe({kCurrentBssid, kLinkTestPartner, kPortInfo, kTickFast, kDriverNotice});
  bus_.reset();
  return S_OK;
}

// The engine owns no items, yet has always answered for these two types; a
// subscriber to them gets an empty Connect from it.
HResult LinkTestEngine::Provides(ItemTypeId type_id, std::int32_t* flag) {
  return answer(flag, type_id == kNetworkName || type_id == kCurrentBssid);
}

HResult LinkTestEngine::OnItem(StatusItem* item) {
  Ref<AdapterAccess> access = agent();
  if (!access || !item) return S_OK;
  ItemTypeId type = -1;
  item->GetType(&type);
  if (type == kPortInfo) {
    OnPortInfo(access.get(), item);
    return S_OK;
  }
  if (type == kCurrentBssid || type == kLinkTestPartner) {
    std::uint8_t address[kMacSize] = {};
    if (type == kCurrentBssid) {
      named_address<CurrentBssid>(item, address);
    } else {
      named_address<LinkTestPartner>(item, address);
    }
    SetPartner(address);
    return S_OK;
  }
  if (type == kDriverNotice) {
    ItemRef<DriverNotice> notice(item);
    std::uint16_t record_type = 0;
    const std::uint8_t* record = nullptr;
    std::uint32_t size = 0;
    if (notice && notice->GetRecordType(&record_type) == S_OK && record_type == kTestAnswerRecord) {
      if (notice->GetRecord(&record) == S_OK && notice->GetRecordSize(&size) == S_OK)
        TakeAnswer(record, size);
      return S_OK;
    }
  }
  // Ticks, and whatever other providers hand over when the engine subscribes.
  Send(access.get());
  return S_OK;
}

void LinkTestEngine::OnPortInfo(AdapterAccess* agent, StatusItem* item) {
  ItemState state = kStateNotAvailable;
  item->GetState(&state);
  if (state != kStateValid) {
    unsubscribe({kTickFast, kDriverNotice});
    return;
  }
  ItemRef<PortInfo> port(item);
  std::uint16_t status = 0;
  if (port) port->GetPortStatus(&status);
  if (status != kPortPeerToPeer && !port_with_access_point(status)) return;
  // Answers queued before the test listens (to a link test cut short, to the
  // name provider's last request) are not answers to its frames.
  DropStaleNotices(agent, kTestAnswerRecord);
  subscribe({kTickFast, kDriverNotice});
}

void LinkTestEngine::SetPartner(const std::uint8_t* address) {
  std::memcpy(partner_, address, sizeof partner_);
  // Counts belong to one partner. With sent back at 0, the next frame goes to the new one.
  counters_ = {};
}

void LinkTestEngine::Send(AdapterAccess* agent) {
  if (!partner_frame_next(counters_)) {
    if (SendTestFrame(agent, kBroadcast)) ++counters_.sent;
    return;
  }
  // sent is a multiple of 4 here and a failed send leaves it so, which makes the next call try the
  // partner again.
  if (!SendTestFrame(agent, partner_)) return;
  ++counters_.sent;
  // Checked only after a partner frame, when sent is 1, 5, 9 and so on: with received at 2, 5 > 5
  // reports nothing and 9 > 5 does.
  if (answers_missing(counters_)) {
    Ref<LinkTestResultItem> report(new LinkTestResultItem());
    report->Set(kStateValid);
    std::memcpy(report->frame_ + answer::kSource, partner_, sizeof partner_);
    report->counters_ = counters_;
    PublishResult(report.get());
  }
}

void LinkTestEngine::TakeAnswer(const std::uint8_t* record, std::size_t size) {
  const auto frame_at = FindAnswerFrame(record, size);
  if (!frame_at) return;
  Ref<LinkTestResultItem> result(new LinkTestResultItem());
  std::memcpy(result->frame_, record + *frame_at, answer::kFrameDataSize);
  result->frame_[answer::kNameEnd] = 0;
  if (std::memcmp(result->frame_ + answer::kSource, partner_, sizeof partner_) == 0) {
    // Counted before the counters are copied below, so the result includes this very answer.
    count_partner_answer(&counters_, result->frame_[answer::kLocalRate],
                         result->frame_[answer::kPartnerRate]);
    result->Set(kStateValid);
    result->counters_ = counters_;
  } else {
    result->Set(kStateNotAvailable);
  }
  PublishResult(result.get());
}

void LinkTestEngine::PublishResult(LinkTestResultItem* result) {
  // Published directly, not through Commit: Set(kStateNotAvailable) takes a new item from 1/99 to
  // 1/1, where Commit would see no change and hold back another station's answer.
  if (bus_) bus_->Publish(result);
}

}  // namespace rz::model
