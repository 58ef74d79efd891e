/*
 * Decodes the typed getters of the adapter item from the raw record copies it holds.
 * AdapterStatusProvider fills these copies; each begins with a length and a type word, so data
 * word n lies at byte 4 + 2 * n.
 */
#include "monitor/model/adapter_info.h"

#include <cstring>

#include "monitor/model/card_vendors.h"
#include "monitor/model/record_bytes.h"

namespace rz::model {

namespace {
constexpr std::uint32_t kDriverNameUnits = 9;  // 8 characters and the terminator
}  // namespace

HResult AdapterInfoItem::word(const std::uint8_t* record, std::size_t offset, std::uint16_t* v) {
  if (!v) return E_INVALIDARG;
  *v = le16(record + offset);
  return S_OK;
}

HResult AdapterInfoItem::nibble(std::size_t offset, std::uint16_t* v) const {
  if (!v) return E_INVALIDARG;
  *v = radio_status_[offset] & 0x0F;
  return S_OK;
}

HResult AdapterInfoItem::GetErrorCode(std::uint16_t* code) {
  if (!code) return E_INVALIDARG;
  *code = static_cast<std::uint16_t>(error_code_ & 0xFFFF);
  return S_OK;
}

HResult AdapterInfoItem::GetDriverName(char16_t* text, std::uint32_t size) {
  if (!text || size < kDriverNameUnits) return E_INVALIDARG;
  std::size_t n = 0;
  // Eight nonzero bytes fill text[0] to text[7] and leave text[8] for the terminator.
  for (; n < kDriverNameUnits - 1 && radio_status_[4 + n]; ++n) text[n] = radio_status_[4 + n];
  text[n] = 0;
  return S_OK;
}

HResult AdapterInfoItem::GetManufacturer(char16_t* text, std::uint32_t size) {
  if (!text) return E_INVALIDARG;
  if (size > 0) text[0] = 0;
  const std::size_t index = card_profile_[5];  // high byte of data word 0
  if (index >= card_vendor_count()) return E_FAIL;
  // size - 2 below would wrap around for 0 or 1; a size of 1 already holds the empty text.
  if (size < 2) return S_OK;
  const char16_t* name = kCardVendors[index];
  std::size_t n = 0;
  // The last unit stays unused: size 10 takes at most 8 characters, with the terminator at index
  // 8.
  for (; n < size - 2 && name[n]; ++n) text[n] = name[n];
  text[n] = 0;
  return S_OK;
}

HResult AdapterInfoItem::GetStatusLong28(std::uint32_t* v) {
  if (!v) return E_INVALIDARG;
  *v = le32(radio_status_ + 28);
  return S_OK;
}

HResult AdapterInfoItem::GetOwnAddress(std::uint8_t* address, std::uint32_t size) {
  if (!address) return E_INVALIDARG;
  std::memcpy(address, own_address_ + 4, size < kMacSize ? size : kMacSize);
  return S_OK;
}

}  // namespace rz::model
