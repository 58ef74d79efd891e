#include "tools/rzctl/link_events.h"

namespace rzctl {

bool has_link(int port_status) { return port_status == 3 || port_status == 4 || port_status == 6; }

namespace {

bool known(const Mac& bssid) {
  for (const auto b : bssid) {
    if (b != 0) return true;
  }
  return false;
}

}  // namespace

LinkState next_before(const std::optional<LinkState>& before, const LinkState& now) {
  LinkState next = now;
  if (before && has_link(now.port_status) && !known(now.bssid)) next.bssid = before->bssid;
  return next;
}

LinkEvent link_event(const std::optional<LinkState>& before, const LinkState& now) {
  if (!before) return LinkEvent::kNone;
  const bool was = has_link(before->port_status), is = has_link(now.port_status);
  if (was && !is) return LinkEvent::kDropped;
  if (!was && is) return LinkEvent::kUp;
  if (was && is && known(now.bssid) && before->bssid != now.bssid) return LinkEvent::kRoamed;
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
