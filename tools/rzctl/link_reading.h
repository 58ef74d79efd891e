#pragma once
// The state of the radio link as the card reports it, read through the
// library's record accessors; shared by "status" and "watch".

#include <cstdint>
#include <optional>
#include <string>

#include "tools/rzctl/json_output.h"
#include "tools/rzctl/link_events.h"
#include "tools/rzctl/values.h"

namespace rzctl {

struct Quality {
  std::uint32_t quality = 0;  // the card's communications quality
  std::int32_t signal_dbm = 0;
  std::int32_t noise_dbm = 0;
  std::uint32_t level = 0;  // 1 to 5
};

// Each field is empty when its read failed.
struct LinkReading {
  std::optional<int> port_status;
  std::optional<Mac> bssid;
  std::optional<std::string> ssid;  // 8-bit, as the card holds it
  std::optional<int> channel;
  std::optional<bool> encryption;
  std::optional<Quality> quality;
};

inline constexpr int kPortPeerToPeer = 3;

// The quality is left empty in peer-to-peer mode (no access point).
LinkReading read_link();
LinkState link_state(const LinkReading& r);

// The port status in the station monitor's words ("Searching", ...).
const char* port_words(int port_status);
// The station monitor's grade of a communications quality; "None" below 1.
const char* quality_grade(std::uint32_t quality);

// The reading as JSON members (port, network, bssid, channel, encryption,
// quality); failed reads are null.
Json link_json(const LinkReading& r);

}  // namespace rzctl
