/*
 * Asks the connected access point for its name with test frames and publishes the text it answers.
 * A valid CurrentBssid item turns on ticks and driver notices and runs the first step; each tick
 * then takes the next entry of a schedule, counted by step_. An answer from that same access
 * point, or the last entry, turns ticks and notices off again and sets step_ back to 0 for the
 * next CurrentBssid.
 */
#include "monitor/model/ap_name_provider.h"

#include <cstring>
#include <iterator>

#include "monitor/model/driver_notice.h"
#include "monitor/model/record_bytes.h"
#include "monitor/model/test_frame.h"
#include "platform/text/wide_format.h"

namespace rz::model {

namespace {

// What each step does; steps beyond the table do nothing.
enum class StepAction { kNothing, kRequest, kShowAddressAndRequest, kGiveUp };
constexpr StepAction kSchedule[] = {
    StepAction::kRequest,                // 0: at once
    StepAction::kRequest,                // 1
    StepAction::kShowAddressAndRequest,  // 2
    StepAction::kNothing,                // 3
    StepAction::kRequest,                // 4
    StepAction::kNothing,                // 5
    StepAction::kRequest,                // 6
    StepAction::kNothing,                // 7
    StepAction::kNothing,                // 8
    StepAction::kNothing,                // 9
    StepAction::kGiveUp,                 // 10
};

// An answer must reach record offset 107 (the end of the name).
constexpr std::uint16_t kMinAnswerLength = 53;
// Both limits mean the same end: a length word of 53 covers 2 + 2 * 53 = 108 bytes, offsets 0 to
// 107.
constexpr std::size_t kMinAnswerBytes = kAnswerNameEndRecordOffset + 1;

}  // namespace

Ref<ApNameProvider> ApNameProvider::Create() { return Ref<ApNameProvider>(new ApNameProvider()); }

HResult ApNameProvider::Connect(ItemSink* sink) {
  if (!sink) return E_INVALIDARG;
  if (name_) sink->OnItem(name_.get());
  return S_OK;
}

HResult ApNameProvider::Attach(StatusBus* bus) {
  bus_ = bus;
  name_ = Ref<ApNameItem>(new ApNameItem());
  name_->Set(kStateNotAvailable);
  step_ = 0;
  // Only the address is watched at first; name_ is set before this because OnItem ignores items
  // without it.
  subscribe({kCurrentBssid});
  return S_OK;
}

HResult ApNameProvider::Detach() {
  unsubscribe({kCurrentBssid, kDriverNotice, kTickFast});
  name_.reset();
  bus_.reset();
  return S_OK;
}

HResult ApNameProvider::Provides(ItemTypeId type_id, std::int32_t* flag) {
  return answer(flag, type_id == kApName);
}

HResult ApNameProvider::OnItem(StatusItem* item) {
  Ref<AdapterAccess> access = agent();
  if (!access || !item || !name_) return S_OK;
  ItemTypeId type = -1;
  item->GetType(&type);
  switch (type) {
    case kCurrentBssid:
      OnBssid(item);
      break;
    case kTickFast:
      Step(access.get());
      break;
    case kDriverNotice:
      if (TakeAnswer(item)) {
        // Asking stops before the publish, and the local reference keeps the item alive if a sink
        // detaches this provider.
        StopAsking();
        Ref<ApNameItem> name = name_;
        bus_->Publish(name.get());
      }
      break;
    default:
      break;
  }
  return S_OK;
}

void ApNameProvider::OnBssid(StatusItem* item) {
  ItemState state = kStateNotAvailable;
  item->GetState(&state);
  if (state != kStateValid) {
    name_->Set(kStateNotAvailable);
    return;
  }
  // The ticker hands over a tick inside Subscribe, so a step with the
  // access point held so far may run here already.
  subscribe({kTickFast, kDriverNotice});
  bssid_ = item;
  if (!name_) return;  // detached by what the subscription set off
  name_->Set(kStateValid);
  Ref<AdapterAccess> access = agent();
  if (access) Step(access.get());
}

void ApNameProvider::Step(AdapterAccess* agent) {
  ItemState state = kStateNotAvailable;
  if (!bssid_ || bssid_->GetState(&state) != S_OK || state != kStateValid) return;
  // Counted only after the check above, so ticks without a valid address do not use up the
  // schedule.
  const std::int32_t n = step_++;
  const StepAction action =
      n >= 0 && n < static_cast<std::int32_t>(std::size(kSchedule)) ? kSchedule[n] : StepAction::kNothing;
  switch (action) {
    case StepAction::kNothing:
      break;
    case StepAction::kRequest:
      SendRequest(agent);
      break;
    case StepAction::kShowAddressAndRequest: {
      std::uint8_t a[kMacSize] = {};
      bssid_->GetAddress(a, sizeof a);
      // Six pairs, five dashes and two brackets make 19 characters, which with the terminator fit
      // the 32 units.
      rz::text::wformat(name_->name_, kApNameUnits, u"[%.02x-%.02x-%.02x-%.02x-%.02x-%.02x]", a[0],
                        a[1], a[2], a[3], a[4], a[5]);
      Ref<ApNameItem> name = name_;
      if (bus_) bus_->Publish(name.get());
      // The publish may have detached this provider; the caller still holds a reference to agent,
      // and Detach leaves bssid_ set.
      SendRequest(agent);
      break;
    }
    case StepAction::kGiveUp:
      // The item keeps the bracketed address as its name.
      step_ = 0;
      StopAsking();
      break;
  }
}

void ApNameProvider::SendRequest(AdapterAccess* agent) {
  std::uint8_t destination[kMacSize];
  if (bssid_->GetAddress(destination, sizeof destination) != S_OK) return;
  SendTestFrame(agent, destination);
}

bool ApNameProvider::TakeAnswer(StatusItem* item) {
  ItemRef<DriverNotice> notice(item);
  if (!bssid_ || !notice) return false;
  std::uint16_t type = 0;
  const std::uint8_t* record = nullptr;
  std::uint32_t size = 0;
  if (notice->GetRecordType(&type) != S_OK || type != kTestAnswerRecord) return false;
  if (notice->GetRecord(&record) != S_OK || notice->GetRecordSize(&size) != S_OK) return false;
  // Checks both the bytes held and the length claimed before the fixed offsets below are read.
  if (size < kMinAnswerBytes || le16(record) < kMinAnswerLength) return false;
  std::uint8_t ap[kMacSize];
  if (bssid_->GetAddress(ap, sizeof ap) != S_OK) return false;
  // An answer counts only when it comes from the address the requests go to.
  if (std::memcmp(record + kAnswerSourceRecordOffset, ap, kMacSize) != 0) return false;

  // The name ends at record offset 107 at the latest; the notice itself is
  // shared with other sinks and stays as it was read.
  std::size_t n = 0;
  for (std::size_t i = kAnswerNameRecordOffset; i < kAnswerNameEndRecordOffset && record[i]; ++i)
    name_->name_[n++] = record[i];
  name_->name_[n] = 0;
  // When the state is valid already, this detour lets the new text register as a change.
  name_->Set(kStateNotAvailable);
  name_->Set(kStateValid);
  step_ = 0;
  return true;
}

}  // namespace rz::model
