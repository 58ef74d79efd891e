#pragma once
// The texts wpa_supplicant answers with: STATUS, LIST_NETWORKS and the
// events it sends an attached socket.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "emulator/hostwifi/host_link.h"

namespace rz::emu::hostwifi {

// STATUS: "key=value" lines; the SSID comes escaped (\xNN, \", \\ and the
// like) and is returned as its bytes.
SupplicantView parse_status(std::string_view text);

// The bytes of a text the supplicant escaped for printing.
std::string unescaped(std::string_view text);

struct ListedNetwork {
  int id = -1;
  bool disabled = false;  // flags carry [DISABLED]
};

// LIST_NETWORKS: a header, then "id<TAB>ssid<TAB>bssid<TAB>flags" lines.
std::vector<ListedNetwork> parse_network_list(std::string_view text);

enum class EventKind : std::uint8_t {
  kOther,
  kConnected,
  kDisconnected,
  kTemporarilyDisabled,  // it gave up on a network for a while (wrong key, ...)
  kTerminating,
};

// "<3>CTRL-EVENT-CONNECTED - Connection to ..." and the like.
EventKind event_kind(std::string_view event);

// The event without its level prefix: "CTRL-EVENT-SSID-TEMP-DISABLED id=0 ...".
std::string_view event_text(std::string_view event);

// The value of name=... in an event (quoted values unquoted); empty without.
std::string event_value(std::string_view event, std::string_view name);

}  // namespace rz::emu::hostwifi
