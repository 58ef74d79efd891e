#pragma once
// nl80211 replies built the way the kernel builds them, with libnl's own
// message calls: the interface, a station with its nested station info and
// bitrate, a channel survey, a scan result with its nested BSS attributes
// and information elements. Each is the whole netlink message's bytes.

#include <linux/nl80211.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "emulator/hostwifi/host_link.h"

namespace rz::emu::hostwifi::testing {

using Bytes = std::vector<std::uint8_t>;

struct InterfaceReply {
  std::uint32_t iftype = NL80211_IFTYPE_STATION;
  MacAddress mac = {0x02, 0x11, 0x22, 0x33, 0x44, 0x55};
  std::uint32_t frequency = 0;  // 0: no NL80211_ATTR_WIPHY_FREQ
  std::string ssid;             // empty: no NL80211_ATTR_SSID
};

struct StationReply {
  MacAddress mac{};
  std::optional<int> signal_dbm;
  std::optional<std::uint32_t> bitrate32;  // 100 kbit/s
  std::optional<std::uint16_t> bitrate16;
  std::uint32_t tx_packets = 0, rx_packets = 0, tx_bytes = 0, rx_bytes = 0, tx_failed = 0;
};

struct SurveyReply {
  std::uint32_t frequency = 0;
  std::optional<int> noise_dbm;
  bool in_use = false;
};

struct BssReply {
  MacAddress bssid{};
  std::uint32_t frequency = 2412;
  std::uint16_t beacon_interval = 100;
  std::uint16_t capability = 0x0001;  // ESS
  std::optional<int> signal_mbm;
  std::optional<std::uint8_t> signal_unspec;
  std::string ssid;                     // goes into the SSID element, followed by a rates element
  std::optional<std::uint32_t> status;  // NL80211_BSS_STATUS_*
};

Bytes interface_reply(const InterfaceReply& r);
Bytes station_reply(const StationReply& r);
Bytes survey_reply(const SurveyReply& r);
Bytes bss_reply(const BssReply& r);
// An event of the kernel's "scan" multicast group (NEW_SCAN_RESULTS,
// SCAN_ABORTED, TRIGGER_SCAN) for the interface with that index.
Bytes scan_event(std::uint8_t command, std::uint32_t ifindex);

inline constexpr MacAddress kHostMac = {0x02, 0x11, 0x22, 0x33, 0x44, 0x55};
inline constexpr MacAddress kApMac = {0x02, 0xaa, 0xbb, 0xcc, 0x00, 0x01};
inline constexpr std::uint32_t kIfindex = 3;

}  // namespace rz::emu::hostwifi::testing
