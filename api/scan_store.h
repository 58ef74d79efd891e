#pragma once
// The result of the last scan, kept for the process until the next one:
// the scan result notification (0xF101) as received, with its length word
// replaced by the number of entries held, and the BSSID the card was
// connected to right after the last access point scan. Both are zero at
// load and unlocked like all library state.

#include <cstddef>
#include <cstdint>

#include "driver/ltv.h"
#include "wire/record_types.h"

namespace rz::api {

inline constexpr std::uint16_t kScanResultsNotification = rz::wire::rec::kScanResults;
inline constexpr std::uint32_t kMaxScanEntries = 32;
inline constexpr std::size_t kBssidBytes = 6;
inline constexpr std::size_t kSsidBytes = 32;

// One station heard, as the driver delivers it (little-endian words).
struct ScanEntry {
  std::uint16_t channel;
  std::uint16_t noise;   // raw
  std::uint16_t signal;  // raw
  std::uint8_t bssid[kBssidBytes];
  std::uint16_t beacon_interval;
  std::uint16_t capability;
  std::uint16_t ssid_length;  // bytes; from the air, so it may claim more than 32
  std::uint8_t ssid[kSsidBytes];
};
static_assert(sizeof(ScanEntry) == 50);
static_assert(offsetof(ScanEntry, bssid) == 6 && offsetof(ScanEntry, ssid_length) == 16 &&
              offsetof(ScanEntry, ssid) == 18);

// The notification record with room for 32 entries. In the store, length
// is the AP count ("APs.len").
struct ScanRecord {
  rz::driver::Ltv head;
  ScanEntry entries[kMaxScanEntries];
};
static_assert(sizeof(ScanRecord) == 1604);
static_assert(offsetof(ScanRecord, entries) == sizeof(rz::driver::Ltv));

// The capacity to offer the driver: 800 data words.
inline constexpr std::uint16_t kScanRecordLength = (sizeof(ScanRecord) - 2) / 2;
static_assert(kScanRecordLength == 801);

ScanRecord& scan_store();
std::uint32_t scan_ap_count();
// Entry num (1 to the AP count), or null outside that range.
const ScanEntry* scan_entry(std::uint32_t num);
// ScanCurrentBSSID: 6 bytes.
std::uint8_t* scan_current_bssid();

}  // namespace rz::api
