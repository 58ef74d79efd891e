/*
 * Answers queries about one station from a private copy of its scan entry. The getters decode the
 * bytes on each call, so after Update they give the newer report, while the seen count is kept
 * apart and survives it. Entries come in as a bare pointer, so the caller must supply at least
 * kScanEntrySize readable bytes.
 */
#include "monitor/model/scan_entry.h"

#include <cstring>

#include "monitor/model/record_bytes.h"
#include "platform/text/wide_format.h"

namespace rz::model {

namespace {
constexpr std::size_t kBssidOffset = 6;
constexpr std::size_t kSsidLengthOffset = 16;
constexpr std::size_t kSsidOffset = 18;
constexpr std::size_t kSsidBytes = 32;
}  // namespace

ScanEntryImpl::ScanEntryImpl(const std::uint8_t* entry) { std::memcpy(bytes_, entry, kScanEntrySize); }

void ScanEntryImpl::Update(const std::uint8_t* entry) {
  std::memcpy(bytes_, entry, kScanEntrySize);
  // The first report is not counted: two updates after construction read as 2, though the station
  // was heard three times.
  ++seen_count_;
}

HResult ScanEntryImpl::word(std::size_t offset, std::uint16_t* out) const {
  if (!out) return E_INVALIDARG;
  *out = le16(bytes_ + offset);
  return S_OK;
}

HResult ScanEntryImpl::GetChannel(std::uint16_t* v) { return word(0, v); }
HResult ScanEntryImpl::GetNoise(std::uint16_t* v) { return word(2, v); }
HResult ScanEntryImpl::GetSignal(std::uint16_t* v) { return word(4, v); }
HResult ScanEntryImpl::GetBeaconInterval(std::uint16_t* v) { return word(12, v); }
HResult ScanEntryImpl::GetCapability(std::uint16_t* v) { return word(14, v); }

HResult ScanEntryImpl::GetBssid(std::uint8_t* bssid, std::uint32_t size) {
  if (!bssid) return E_INVALIDARG;
  // A short buffer gets the leading bytes and still S_OK; a longer one is left untouched past the
  // sixth.
  std::memcpy(bssid, bytes_ + kBssidOffset, size < kMacSize ? size : kMacSize);
  return S_OK;
}

HResult ScanEntryImpl::GetSsid(char16_t* text, std::uint32_t size) {
  if (!text) return E_INVALIDARG;
  const std::size_t length = le16(bytes_ + kSsidLengthOffset);
  // Tested before the field limit: a length of 40 gives E_INVALIDARG for a size of 34, and E_FAIL
  // only from a size of 41.
  if (size < length + 1) return E_INVALIDARG;
  // A length beyond the SSID field would read past the entry: no text.
  if (length > kSsidBytes) return E_FAIL;
  for (std::size_t i = 0; i < length; ++i) text[i] = bytes_[kSsidOffset + i];
  text[length] = 0;
  return S_OK;
}

HResult ScanEntryImpl::FormatBssid(char16_t* text, std::uint32_t size) {
  if (!text || size <= 16) return E_INVALIDARG;
  // A first byte of 5 is written as 05, a third byte of 5 as a space and 5.
  const std::uint8_t* b = bytes_ + kBssidOffset;
  // The third and sixth bytes are space padded, not zero padded; the site
  // monitor's rows have always looked like this.
  rz::text::wformat(text, size, u"%.2X-%.2X-%2X-%.2X-%.2X-%2X", b[0], b[1], b[2], b[3], b[4], b[5]);
  return S_OK;
}

HResult ScanEntryImpl::GetSeenCount(std::uint32_t* count) {
  if (!count) return E_INVALIDARG;
  *count = seen_count_;
  return S_OK;
}

HResult ScanEntryImpl::ResetSeenCount() {
  seen_count_ = 0;
  return S_OK;
}

}  // namespace rz::model
