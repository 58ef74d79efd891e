#pragma once
// What "rzctl watch" reports between two samples: the link came up, dropped,
// or moved to another access point.

#include <optional>

#include "tools/rzctl/values.h"

namespace rzctl {

struct LinkState {
  int port_status = -1;  // -1: the driver could not be read
  Mac bssid{};
};

// Port status 3 (peer-to-peer), 4 and 6 (access point) have a link.
bool has_link(int port_status);

enum class LinkEvent { kNone, kUp, kDropped, kRoamed };

// The first sample (no before) reports nothing. A linked sample that reads
// the access point's address as all zeros caught the card between two
// records of one change (its address already cleared, its port status not
// yet): that address is not known, and no roam.
LinkEvent link_event(const std::optional<LinkState>& before, const LinkState& now);

// What to compare the next sample with: now, keeping before's address where
// now's is not known.
LinkState next_before(const std::optional<LinkState>& before, const LinkState& now);

// "up", "drop", "roam"; empty for kNone.
const char* link_event_name(LinkEvent event);

}  // namespace rzctl
