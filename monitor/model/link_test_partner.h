#pragma once
// LinkTestPartner (type 15): the partner the user chose in the Link Test
// dialog, published directly on the bus (no provider owns it). Its state is
// left at 1; consumers read only the address.

#include <cstdint>
#include <cstring>

#include "monitor/model/item_base.h"
#include "monitor/model/record_bytes.h"

namespace rz::model {

class LinkTestPartner : public StatusItem {
 public:
  static constexpr ItemTypeId kTypeId = kLinkTestPartner;
  // At most size bytes, at most 6.
  virtual HResult GetAddress(std::uint8_t* address, std::uint32_t size) = 0;
};

class LinkTestPartnerItem final : public ItemBase<LinkTestPartner> {
 public:
  explicit LinkTestPartnerItem(const std::uint8_t* address) : ItemBase(kTypeId) {
    std::memcpy(address_, address, kMacSize);
  }
  HResult GetAddress(std::uint8_t* address, std::uint32_t size) override {
    if (!address) return E_INVALIDARG;
    std::memcpy(address, address_, size < kMacSize ? size : kMacSize);
    return S_OK;
  }

 private:
  std::uint8_t address_[kMacSize];
};

// The item the Link Test dialog publishes when the user picks a partner.
inline Ref<LinkTestPartner> CreateLinkTestPartner(const std::uint8_t* address) {
  return Ref<LinkTestPartner>(new LinkTestPartnerItem(address));
}

}  // namespace rz::model
