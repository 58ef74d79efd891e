#pragma once
// One station heard by a scan: a 50-byte entry of a scan result record
// (0xF101) and how often it was heard again.
//
// Entry layout (little-endian words): 0 channel, 2 noise, 4 signal,
// 6 BSSID (6 bytes), 12 beacon interval, 14 capability (bit 0
// infrastructure, bit 1 peer-to-peer), 16 SSID length, 18 SSID (32 bytes).

#include <cstddef>
#include <cstdint>

#include "monitor/model/unknown.h"

namespace rz::model {

inline constexpr std::size_t kScanEntrySize = 50;

class ScanEntry : public Unknown {
 public:
  virtual HResult GetChannel(std::uint16_t* channel) = 0;
  virtual HResult GetNoise(std::uint16_t* noise) = 0;
  virtual HResult GetSignal(std::uint16_t* signal) = 0;
  // At most size bytes, at most 6.
  virtual HResult GetBssid(std::uint8_t* bssid, std::uint32_t size) = 0;
  virtual HResult GetBeaconInterval(std::uint16_t* interval) = 0;
  virtual HResult GetCapability(std::uint16_t* capability) = 0;
  // The SSID as UTF-16, terminated at the SSID length. E_INVALIDARG when
  // size is below SSID length + 1; E_FAIL when the SSID length is more than
  // the entry's 32 SSID bytes.
  virtual HResult GetSsid(char16_t* text, std::uint32_t size) = 0;
  // The BSSID as "%.2X-%.2X-%2X-%.2X-%.2X-%2X"; size must be above 16.
  virtual HResult FormatBssid(char16_t* text, std::uint32_t size) = 0;
  virtual HResult GetSeenCount(std::uint32_t* count) = 0;
  virtual HResult ResetSeenCount() = 0;
};

class ScanEntryImpl final : public Object<ScanEntry> {
 public:
  explicit ScanEntryImpl(const std::uint8_t* entry);

  HResult GetChannel(std::uint16_t* channel) override;
  HResult GetNoise(std::uint16_t* noise) override;
  HResult GetSignal(std::uint16_t* signal) override;
  HResult GetBssid(std::uint8_t* bssid, std::uint32_t size) override;
  HResult GetBeaconInterval(std::uint16_t* interval) override;
  HResult GetCapability(std::uint16_t* capability) override;
  HResult GetSsid(char16_t* text, std::uint32_t size) override;
  HResult FormatBssid(char16_t* text, std::uint32_t size) override;
  HResult GetSeenCount(std::uint32_t* count) override;
  HResult ResetSeenCount() override;

  // A newer report of the same station.
  void Update(const std::uint8_t* entry);
  const std::uint8_t* bssid() const { return bytes_ + 6; }
  const std::uint8_t* raw() const { return bytes_; }

 private:
  HResult word(std::size_t offset, std::uint16_t* out) const;

  std::uint8_t bytes_[kScanEntrySize];
  std::uint32_t seen_count_ = 0;
};

}  // namespace rz::model
