#pragma once
// The link test engine: while the Link Test dialog is open and the card is
// connected, it sends one test frame per fast tick (every fourth to the
// partner, the others broadcast) and publishes a LinkTestResult for every
// answer, and a missing-answer report once more than three frames to the
// partner went unanswered.
//
// The partner is the current access point (CurrentBssid) until the dialog
// publishes a LinkTestPartner; either resets the counters. The
// access-point-name provider must be off the bus while the engine is on it:
// both consume the same answers.

#include <cstdint>

#include "monitor/model/link_test_result.h"
#include "monitor/model/provider_base.h"

namespace rz::model {

class LinkTestEngine final : public ProviderBase {
 public:
  static Ref<LinkTestEngine> Create();

  HResult Attach(StatusBus* bus) override;
  HResult Detach() override;
  HResult Provides(ItemTypeId type_id, std::int32_t* flag) override;
  HResult OnItem(StatusItem* item) override;

  const LinkTestCounters& counters() const { return counters_; }
  const std::uint8_t* partner() const { return partner_; }

 private:
  LinkTestEngine() = default;
  ~LinkTestEngine() override = default;

  void OnPortInfo(AdapterAccess* agent, StatusItem* item);
  void SetPartner(const std::uint8_t* address);
  void Send(AdapterAccess* agent);
  void TakeAnswer(const std::uint8_t* record, std::size_t size);
  void PublishResult(LinkTestResultItem* result);

  std::uint8_t partner_[6] = {};
  LinkTestCounters counters_;
};

}  // namespace rz::model
