// rzctl connect NETWORK: the profile whose desired network is NETWORK is
// activated (with the checks of "profile activate") and the card followed
// until it has joined. Without such a profile it refuses, naming the
// networks that have one.

#include <algorithm>
#include <string>
#include <vector>

#include "rzapi.h"
#include "tools/rzctl/commands.h"
#include "tools/rzctl/failure.h"
#include "tools/rzctl/link_wait.h"
#include "tools/rzctl/profile_commands.h"
#include "tools/rzctl/profile_store.h"
#include "tools/rzctl/safe_text.h"
#include "tools/rzctl/session.h"
#include "tools/rzctl/values.h"

namespace rzctl {

int run_connect(const Invocation& call) {
  const auto network = device_text(call.operands[0]);
  if (!network) return usage_error(call, "the name has characters outside 8-bit text");
  const std::string wanted = narrow(network->data(), network->size());
  int rc = kExitOk;
  const auto wait = wait_option(call, &rc);
  if (rc != kExitOk) return rc;
  if (const int opened = open_profiles(call); opened != kExitOk) return opened;
  std::uint32_t found = 0;
  std::vector<std::string> known;
  for (const ProfileEntry& p : list_profiles()) {
    const std::string desired = desired_network(p.number);
    if (desired == wanted && found == 0) found = p.number;
    // Two profiles for one network name it once.
    const std::string shown = device_terminal_text(desired);
    if (!desired.empty() && std::find(known.begin(), known.end(), shown) == known.end()) {
      known.push_back(shown);
    }
  }
  if (found == 0) {
    std::string list;
    for (const std::string& k : known) list += (list.empty() ? "" : ", ") + k;
    return no_profile(call, "no profile joins " + terminal_text(wanted) +
                             (list.empty() ? "; no profile names a network"
                                           : "; profiles exist for: " + list));
  }
  Session session;
  if (const int activated = activate_profile(call, session, found); activated != kExitOk) {
    return activated;
  }
  const std::chrono::seconds limit =
      wait ? *wait : std::chrono::seconds(std::stoi(kDefaultWaitSeconds));
  return wait_for_link(call, limit, wanted);
}

}  // namespace rzctl
