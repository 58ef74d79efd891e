#pragma once
// One scan through the library (RZScanNetworkGet, then each result), the
// entries in the library's order with the access point in use marked;
// shared by "scan" and "survey".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "rzapi.h"
#include "tools/rzctl/values.h"

namespace rzctl {

// Capability bits of a scan entry.
inline constexpr std::uint32_t kCapInfrastructure = 0x0001;
inline constexpr std::uint32_t kCapPeerToPeer = 0x0002;
inline constexpr std::uint32_t kCapPrivacy = 0x0010;

struct ScanEntry {
  std::string ssid;  // 8-bit
  Mac bssid{};
  std::uint32_t channel = 0;
  std::int32_t signal_dbm = 0;
  std::int32_t noise_dbm = 0;
  std::uint32_t capability = 0;
  std::uint32_t beacon_interval = 0;
  bool current = false;
  std::optional<std::string> name;
  bool gone = false;  // scan --watch: not found by the latest scan
};

// "access point", "peer" or "unknown".
const char* type_of(std::uint32_t capability);

// The entries one scan result holds at most: the card's record has room for
// no more, so a full result may leave stations in range out.
inline constexpr std::uint32_t kScanEntryLimit = 32;

// RZScanNetworkGet's code; the entries it found go to *out, and *full (when
// given) says whether the card's result held kScanEntryLimit of them.
RZRESULT read_scan(std::vector<ScanEntry>* out, bool* full = nullptr);

}  // namespace rzctl
