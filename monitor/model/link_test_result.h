#pragma once
// LinkTestResult (type 13): one answer to a link-test frame, or a report
// that answers from the partner are missing. State 0: from the partner (or a
// missing-answer report, whose frame data is zero but for the partner
// address), with the engine's counters at that moment; state 1: from another
// station, counters all 0.
//
// Rates are counted in four classes: 1, 2, 5.5 and 11 Mbit/s (the counting
// rules: api/link_test_count.h).

#include <cstddef>
#include <cstdint>

#include "api/link_test_count.h"
#include "monitor/model/item_base.h"
#include "monitor/model/test_frame.h"

namespace rz::model {

// The counting rules' types, part of this item's interface.
using rz::api::kRate1;
using rz::api::kRate11;
using rz::api::kRate2;
using rz::api::kRate5_5;
using rz::api::kRateClasses;
using rz::api::LinkTestCounters;
using rz::api::RateClass;

class LinkTestResult : public StatusItem {
 public:
  static constexpr ItemTypeId kTypeId = kLinkTestResult;
  // The answering station's name. *size: capacity in units in, characters
  // written (without terminator) out.
  virtual HResult GetText(char16_t* text, std::uint32_t* size) = 0;
  // E_INVALIDARG for size below 6.
  virtual HResult GetPartnerAddress(std::uint8_t* address, std::uint32_t size) = 0;
  // Levels at the partner when it received the test frame, and its rate code.
  virtual HResult GetPartnerSignal(std::uint8_t* v) = 0;
  virtual HResult GetPartnerNoise(std::uint8_t* v) = 0;
  virtual HResult GetPartnerByte(std::uint8_t* v) = 0;  // kept, not interpreted
  virtual HResult GetPartnerRate(std::uint8_t* v) = 0;
  // Levels at this station when the answer arrived, and the answer's rate.
  virtual HResult GetLocalSignal(std::uint8_t* v) = 0;
  virtual HResult GetLocalNoise(std::uint8_t* v) = 0;
  virtual HResult GetLocalRate(std::uint8_t* v) = 0;
  virtual HResult GetDescriptorByte(std::uint8_t* v) = 0;  // kept, not interpreted
  // Further answer fields, kept as the partner sent them.
  virtual HResult GetExtraWord(std::uint16_t* v) = 0;   // frame bytes 108-109
  virtual HResult GetExtraByte110(std::uint8_t* v) = 0;
  virtual HResult GetExtraByte111(std::uint8_t* v) = 0;
  virtual HResult GetExtraField112(const std::uint8_t** field) = 0;  // 4 bytes
  virtual HResult GetExtraField116(const std::uint8_t** field) = 0;  // 4 bytes
  virtual HResult GetExtraByte120(std::uint8_t* v) = 0;
  virtual HResult GetSent(std::uint32_t* v) = 0;
  virtual HResult GetReceived(std::uint32_t* v) = 0;
  virtual HResult GetLocalRateCount(RateClass rate, std::uint32_t* v) = 0;
  virtual HResult GetPartnerRateCount(RateClass rate, std::uint32_t* v) = 0;
};

class LinkTestResultItem final : public ItemBase<LinkTestResult> {
 public:
  LinkTestResultItem() : ItemBase(kTypeId) {}

  HResult GetText(char16_t* text, std::uint32_t* size) override;
  HResult GetPartnerAddress(std::uint8_t* address, std::uint32_t size) override;
  HResult GetPartnerSignal(std::uint8_t* v) override { return byte(answer::kPartnerSignal, v); }
  HResult GetPartnerNoise(std::uint8_t* v) override { return byte(answer::kPartnerNoise, v); }
  HResult GetPartnerByte(std::uint8_t* v) override { return byte(answer::kPartnerByte, v); }
  HResult GetPartnerRate(std::uint8_t* v) override { return byte(answer::kPartnerRate, v); }
  HResult GetLocalSignal(std::uint8_t* v) override { return byte(answer::kLocalSignal, v); }
  HResult GetLocalNoise(std::uint8_t* v) override { return byte(answer::kLocalNoise, v); }
  HResult GetLocalRate(std::uint8_t* v) override { return byte(answer::kLocalRate, v); }
  HResult GetDescriptorByte(std::uint8_t* v) override { return byte(answer::kDescriptorByte, v); }
  HResult GetExtraWord(std::uint16_t* v) override;
  HResult GetExtraByte110(std::uint8_t* v) override { return byte(110, v); }
  HResult GetExtraByte111(std::uint8_t* v) override { return byte(111, v); }
  HResult GetExtraField112(const std::uint8_t** field) override { return field_at(112, field); }
  HResult GetExtraField116(const std::uint8_t** field) override { return field_at(116, field); }
  HResult GetExtraByte120(std::uint8_t* v) override { return byte(120, v); }
  HResult GetSent(std::uint32_t* v) override { return count(counters_.sent, v); }
  HResult GetReceived(std::uint32_t* v) override { return count(counters_.received, v); }
  HResult GetLocalRateCount(RateClass rate, std::uint32_t* v) override;
  HResult GetPartnerRateCount(RateClass rate, std::uint32_t* v) override;

  std::uint8_t frame_[answer::kFrameDataSize] = {};
  LinkTestCounters counters_;

 private:
  HResult byte(std::size_t offset, std::uint8_t* v) const;
  HResult field_at(std::size_t offset, const std::uint8_t** field) const;
  static HResult count(std::uint32_t value, std::uint32_t* v);
};

}  // namespace rz::model
