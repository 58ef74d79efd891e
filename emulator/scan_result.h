#pragma once
// The scan result notification (0xF101): one 50-byte entry per station
// heard, at most 32, in the order of the radio environment. With more in
// range the card reports the 32 strongest, as a user nearest to them would
// hear them.
//
// entry offset  size  field
//   0            2    channel
//   2            2    noise level, raw
//   4            2    signal level, raw
//   6            6    BSSID (the station's address)
//  12            2    beacon interval
//  14            2    capability (bit 0 infrastructure, bit 1 peer-to-peer, bit 4 privacy)
//  16            2    SSID length in bytes (0..32)
//  18           32    SSID bytes, zero padded

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "emulator/mailbox.h"
#include "emulator/radio.h"

namespace rz::emu {

inline constexpr std::size_t kScanEntryBytes = 50;
inline constexpr std::size_t kMaxScanEntries = 32;

// One entry's fields; levels raw.
struct ScanEntryFields {
  std::uint16_t channel = 0;
  std::uint16_t noise = 0;
  std::uint16_t signal = 0;
  MacAddress bssid{};
  std::uint16_t beacon_interval = 0;
  std::uint16_t capability = 0;
  std::string_view ssid;  // cut to 32 bytes
};

// Appends the entry's 50 bytes.
void append_scan_entry(std::vector<std::uint8_t>& bytes, const ScanEntryFields& fields);

// The notification of the stations heard, in their order: all of them, or
// the kMaxScanEntries with the strongest signal (of equal signals the
// earlier).
Notification scan_result_of(const std::vector<ScanEntryFields>& heard);

// ssid_filter empty: every station heard; otherwise only those announcing
// exactly that network name.
Notification build_scan_result(const Radio& radio, std::uint64_t now_ms, std::uint16_t channel_list,
                               std::string_view ssid_filter);

}  // namespace rz::emu
