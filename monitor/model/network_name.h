#pragma once
// NetworkName (type 7): the name of the network the card is in, from record
// 0xFD41 (length, type, SSID length, 32 SSID bytes).

#include <cstdint>

#include "monitor/model/item_base.h"

namespace rz::model {

class NetworkName : public StatusItem {
 public:
  static constexpr ItemTypeId kTypeId = kNetworkName;
  // The SSID as UTF-16, at most size - 1 characters, cut at the SSID length.
  // State not 0: empty text and E_PENDING. Null text: E_INVALIDARG.
  virtual HResult GetText(char16_t* text, std::uint32_t size) = 0;
};

class NetworkNameItem final : public ItemBase<NetworkName> {
 public:
  static constexpr std::size_t kRecordSize = 38;
  static constexpr std::size_t kSsidMax = 32;

  NetworkNameItem() : ItemBase(kTypeId) {}
  HResult GetText(char16_t* text, std::uint32_t size) override;

  std::uint8_t record_[kRecordSize] = {};
};

}  // namespace rz::model
