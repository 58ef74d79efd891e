#pragma once
// nl80211 replies into the host link: the interface (NEW_INTERFACE), its
// stations (NEW_STATION), channel surveys (NEW_SURVEY_RESULTS) and the
// cached scan results (NEW_SCAN_RESULTS), with their nested attributes as
// the kernel nests them. Attribute sizes are checked; a reply from a
// recording is as untrusted as one from the kernel.

#include <cstdint>
#include <span>

#include "emulator/hostwifi/host_link.h"

struct nlmsghdr;

namespace rz::emu::hostwifi {

// false for a message that is no nl80211 reply this driver reads (it then
// leaves link as it was).
bool decode_nl80211_reply(nlmsghdr* message, HostLink& link);

// The same for a message as bytes (a recording): false as well when the
// bytes do not hold exactly one whole netlink message.
bool decode_nl80211_bytes(std::span<const std::uint8_t> bytes, HostLink& link);

// true for the kernel's event that a scan of the interface with that index
// ended: NEW_SCAN_RESULTS (results in the cache) or SCAN_ABORTED.
bool is_scan_end(nlmsghdr* message, std::uint32_t ifindex);

// The SSID element (id 0) of 802.11 information elements; empty without one.
std::string ssid_from_elements(std::span<const std::uint8_t> elements);

}  // namespace rz::emu::hostwifi
