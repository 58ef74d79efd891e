/*
 * Compares two link samples by whether each has a link, and by access point only when both do.
 */
#include "tools/rzctl/link_events.h"

namespace rzctl {

bool has_link(int port_status) { return port_status == 3 || port_status == 4 || port_status == 6; }

LinkEvent link_event(const std::optional<LinkState>& before, const LinkState& now) {
  if (!before) return LinkEvent::kNone;
  const bool was = has_link(before->port_status), is = has_link(now.port_status);
  if (was && !is) return LinkEvent::kDropped;
  if (!was && is) return LinkEvent::kUp;
  // The address counts only while the link held in both samples; a new access point after a drop
  // is reported as up.
  if (was && is && before->bssid != now.bssid) return LinkEvent::kRoamed;
  return LinkEvent::kNone;
}

const char* link_event_name(LinkEvent event) {
  switch (event) {
    case LinkEvent::kUp:
      return "up";
    case LinkEvent::kDropped:
      return "drop";
    case LinkEvent::kRoamed:
      return "roam";
    case LinkEvent::kNone:
      break;
  }
  return "";
}

}  // namespace rzctl
