/*
 * Reads an answer's fields out of the stored frame bytes and the counter snapshot, checking the
 * out pointers before writing. The engine fills frame_ and counters_ directly before it publishes
 * the item.
 */
#include "monitor/model/link_test_result.h"

#include <cstring>

#include "monitor/model/record_bytes.h"

namespace rz::model {

HResult LinkTestResultItem::GetText(char16_t* text, std::uint32_t* size) {
  if (!text || !size || *size == 0) return E_INVALIDARG;
  std::uint32_t n = 0;
  // One unit is kept for the terminator: a capacity of 5 gives at most 4 characters. *size then
  // holds the length, so a caller must set it again before reusing it.
  for (std::size_t i = answer::kName; i < answer::kNameEnd && frame_[i] && n + 1 < *size; ++i)
    text[n++] = frame_[i];
  text[n] = 0;
  *size = n;
  return S_OK;
}

HResult LinkTestResultItem::GetPartnerAddress(std::uint8_t* address, std::uint32_t size) {
  if (!address || size < kMacSize) return E_INVALIDARG;
  std::memcpy(address, frame_ + answer::kSource, kMacSize);
  return S_OK;
}

HResult LinkTestResultItem::GetExtraWord(std::uint16_t* v) {
  if (!v) return E_INVALIDARG;
  *v = le16(frame_ + 108);
  return S_OK;
}

HResult LinkTestResultItem::GetLocalRateCount(RateClass rate, std::uint32_t* v) {
  // RateClass can carry a value beyond its four names, which would index past the array.
  if (rate >= kRateClasses) return E_INVALIDARG;
  return count(counters_.local_rate[rate], v);
}

HResult LinkTestResultItem::GetPartnerRateCount(RateClass rate, std::uint32_t* v) {
  if (rate >= kRateClasses) return E_INVALIDARG;
  return count(counters_.partner_rate[rate], v);
}

HResult LinkTestResultItem::byte(std::size_t offset, std::uint8_t* v) const {
  if (!v) return E_INVALIDARG;
  *v = frame_[offset];
  return S_OK;
}

// The pointer leads into the item's own frame, so it is good only while the caller holds the item.
HResult LinkTestResultItem::field_at(std::size_t offset, const std::uint8_t** field) const {
  if (!field) return E_INVALIDARG;
  *field = frame_ + offset;
  return S_OK;
}

HResult LinkTestResultItem::count(std::uint32_t value, std::uint32_t* v) {
  if (!v) return E_INVALIDARG;
  *v = value;
  return S_OK;
}

}  // namespace rz::model
