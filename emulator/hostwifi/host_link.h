#pragma once
// What the host's Wi-Fi interface looks like at one moment: its link flags
// (from the network device and the radio's kill switch) and what the
// nl80211 replies about it said. Built afresh at every poll.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "emulator/mac_address.h"

namespace rz::emu::hostwifi {

// Not from nl80211: the network device itself.
struct LinkFlags {
  bool present = false;  // an interface of that name exists
  bool up = false;       // administratively up
  bool blocked = false;  // the radio's kill switch (soft or hard) is on
};

enum class BssStatus : std::uint8_t { kNone, kAuthenticated, kAssociated, kIbssJoined };

struct HostBss {
  MacAddress bssid{};
  std::uint32_t frequency = 0;  // MHz
  std::uint16_t beacon_interval = 0;
  std::uint16_t capability = 0;  // the 802.11 capability field
  std::optional<int> signal_dbm;
  std::string ssid;
  BssStatus status = BssStatus::kNone;
};

struct HostStation {
  MacAddress mac{};
  std::optional<int> signal_dbm;
  std::optional<std::uint32_t> tx_bitrate;  // 100 kbit/s
  std::uint32_t tx_packets = 0;
  std::uint32_t rx_packets = 0;
  std::uint32_t tx_bytes = 0;
  std::uint32_t rx_bytes = 0;
  std::uint32_t tx_failed = 0;
  // The kernel's associated flag; nothing where it did not say. A station
  // still authenticating (a wrong WEP key) already has its entry.
  std::optional<bool> associated;
};

struct HostSurvey {
  std::uint32_t frequency = 0;
  std::optional<int> noise_dbm;
  bool in_use = false;
};

// What wpa_supplicant reports of the interface (its STATUS), where one
// serves it.
struct SupplicantView {
  std::string wpa_state;  // "COMPLETED", "SCANNING", "DISCONNECTED", ...
  std::string ssid;       // bytes
  std::optional<MacAddress> bssid;
  std::uint32_t frequency = 0;  // MHz, 0: not reported
  bool ibss = false;
  bool ours = false;  // the network in use is the driver's own block
  bool completed() const { return wpa_state == "COMPLETED"; }
};

struct HostLink {
  LinkFlags flags;
  bool interface_known = false;  // an interface reply was decoded
  std::uint32_t iftype = 0;      // enum nl80211_iftype
  MacAddress mac{};
  std::string ssid;             // the interface's current SSID, when it reports one
  std::uint32_t frequency = 0;  // the interface's operating frequency, 0: not reported
  std::vector<HostStation> stations;
  std::vector<HostSurvey> surveys;
  std::vector<HostBss> bsses;
  std::optional<SupplicantView> supplicant;  // while one answers for the interface
};

}  // namespace rz::emu::hostwifi
