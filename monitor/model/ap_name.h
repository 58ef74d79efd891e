#pragma once
// ApName (type 11): the name the access point gives itself, as it answered
// a link-test frame, or its bracketed address until it answers. State 0:
// connected to an access point; 1: no access point.

#include <cstdint>

#include "monitor/model/item_base.h"

namespace rz::model {

inline constexpr std::size_t kApNameUnits = 32;

class ApName : public StatusItem {
 public:
  static constexpr ItemTypeId kTypeId = kApName;
  // Copies at most min(size, 32) characters (a full copy is not terminated).
  virtual HResult GetText(char16_t* text, std::uint32_t size) = 0;
};

class ApNameItem final : public ItemBase<ApName> {
 public:
  ApNameItem() : ItemBase(kTypeId) {}

  HResult GetText(char16_t* text, std::uint32_t size) override {
    if (!text) return E_INVALIDARG;
    std::size_t i = 0;
    for (; i < size && i < kApNameUnits && name_[i]; ++i) text[i] = name_[i];
    if (i < size) text[i] = 0;
    return S_OK;
  }

  char16_t name_[kApNameUnits] = {};
};

}  // namespace rz::model
