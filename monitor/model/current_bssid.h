#pragma once
// CurrentBssid (type 10): the address of the access point the card is
// connected to. The item does not copy the address: it reads what its
// network provider holds (all zero while no access point is known).

#include <cstdint>

#include "monitor/model/item_base.h"
#include "monitor/model/record_bytes.h"

namespace rz::model {

class CurrentBssid : public StatusItem {
 public:
  static constexpr ItemTypeId kTypeId = kCurrentBssid;
  // The 6 address bytes. E_FAIL when the provider is gone; E_INVALIDARG for
  // size below 6.
  virtual HResult GetAddress(std::uint8_t* address, std::uint32_t size) = 0;
};

// The network provider's copy of the last 0xFD42 record, shared with the
// items that read it. The provider clears `attached` when it goes away, so
// an item kept longer (the access-point-name provider keeps one) answers
// E_FAIL instead of reading freed memory.
class BssidRecord final : public Object<Unknown> {
 public:
  std::uint8_t record[10] = {};
  bool attached = true;
  const std::uint8_t* address() const { return record + 4; }
};

class CurrentBssidItem final : public ItemBase<CurrentBssid> {
 public:
  explicit CurrentBssidItem(BssidRecord* source) : ItemBase(kTypeId), source_(source) {}

  HResult GetAddress(std::uint8_t* address, std::uint32_t size) override {
    if (!source_ || !source_->attached) return E_FAIL;
    if (size < kMacSize || !address) return E_INVALIDARG;
    for (std::size_t i = 0; i < kMacSize; ++i) address[i] = source_->address()[i];
    return S_OK;
  }

 private:
  Ref<BssidRecord> source_;
};

}  // namespace rz::model
