// rzctl profile activate N [--force]: checks the profile against the card
// and the driver first (compatibility, channel, key lengths) and refuses
// with every reason, unless --force; then stores it as the current profile
// and makes it the driver's configuration (RZActiveProfileSet).

#include <cctype>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "rzapi.h"
#include "tools/rzctl/compat_check.h"
#include "tools/rzctl/failure.h"
#include "tools/rzctl/link_reading.h"
#include "tools/rzctl/link_wait.h"
#include "tools/rzctl/profile_commands.h"
#include "tools/rzctl/profile_keys.h"
#include "tools/rzctl/profile_store.h"
#include "tools/rzctl/radio_units.h"
#include "tools/rzctl/safe_text.h"
#include "tools/rzctl/session.h"

namespace rzctl {
namespace {

// Card-profile data word 1.
constexpr std::uint32_t kFeatureEncryption = 0x0001;
constexpr std::uint32_t kFeatureLongKeys = 0x0002;
constexpr std::uint32_t kLongKeyBytes = 13;

using Reasons = std::vector<std::string>;

void check_compat(const Session& session, Reasons& reasons) {
  const CompatReport r = check_compatibility(session);
  if (!r.checked()) {
    reasons.push_back(r.unavailable);
    return;
  }
  for (const Mismatch& m : r.mismatches) reasons.push_back(m.detail);
  if (r.verdict != RZ_COMPATIBLE && r.mismatches.empty())
    reasons.push_back("the library finds the driver incompatible");
}

void check_channel(Reasons& reasons) {
  std::int32_t channel = 0, mask = 0;
  if (RZCurrentProfileChannelGet(&channel) != RZ_SUCCESS) return;
  if (const RZRESULT rc = RZChannelListGet(&mask); rc != RZ_SUCCESS) {
    reasons.push_back("the card's channel list cannot be read (" + last_failure(rc).text() + ")");
    return;
  }
  if (channel < 1 || channel > kChannelCount || !(mask >> (channel - 1) & 1)) {
    reasons.push_back("channel " + std::to_string(channel) + " is not in the card's channel list (" +
                      channel_list_text(static_cast<std::uint32_t>(mask)) + ")");
  }
}

void check_keys(Reasons& reasons) {
  CardProfileBuffer card{};
  card.TS = {CardProfileBufferType, sizeof card};
  if (const RZRESULT rc = RZCardProfileGet(&card); rc != RZ_SUCCESS) {
    reasons.push_back("the card's capabilities cannot be read (" + last_failure(rc).text() + ")");
    return;
  }
  const std::uint32_t features = card.Data[1];
  std::int32_t enabled = 0;
  if (RZCurrentProfileEncryptionEnabledGet(&enabled) == RZ_SUCCESS && enabled &&
      !(features & kFeatureEncryption)) {
    reasons.push_back("encryption is on but the card has no encryption");
  }
  for (const StoredKey& k : stored_keys()) {
    if (k.bytes == kLongKeyBytes && !(features & kFeatureLongKeys)) {
      reasons.push_back("key " + std::to_string(k.number) +
                        " is a 128-bit key; the card takes 64-bit keys only");
    }
  }
}

std::string joined(const Reasons& reasons) {
  std::string out;
  for (const std::string& r : reasons) out += (out.empty() ? "" : "; ") + r;
  return out;
}

// "ANY" (any case) and an empty name both mean any network.
std::string named_network(std::string n) {
  std::string upper = n;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper == "ANY" ? std::string() : n;
}

// After an activation the card's desired network is the profile's, unless the
// driver refused the configuration (as the driver of a real interface does):
// then the network the card kept. Peer-to-peer and "any network" say nothing.
std::optional<std::string> network_not_taken(const std::string& wanted) {
  if (wanted.empty()) return std::nullopt;
  std::int32_t port_type = 0;
  if (RZPortTypeGet(&port_type) != RZ_SUCCESS || port_type == kPortPeerToPeer) return std::nullopt;
  const std::string kept = configured_network();
  if (kept == wanted) return std::nullopt;
  return kept;
}

}  // namespace

int run_profile_activate(const Invocation& call) {
  std::uint32_t number = 0;
  if (const int rc = parse_profile_number(call, call.operands[0], &number); rc != kExitOk) return rc;
  int rc = kExitOk;
  const auto wait = wait_option(call, &rc);
  if (rc != kExitOk) return rc;
  if (const int opened = open_profiles(call); opened != kExitOk) return opened;
  Session session;
  if (const int activated = activate_profile(call, session, number); activated != kExitOk) {
    return activated;
  }
  return wait ? wait_for_link(call, *wait, configured_network()) : kExitOk;
}

int activate_profile(const Invocation& call, const Session& session, std::uint32_t number) {
  if (const int rc = load_profile(call, number); rc != kExitOk) return rc;
  const std::string wanted = named_network(loaded_desired_network());
  const std::string name = device_terminal_text(profile_name(number).value_or(""));
  if (!call.flag("--force")) {
    Reasons reasons;
    check_compat(session, reasons);
    check_channel(reasons);
    check_keys(reasons);
    if (!reasons.empty()) {
      return refused(call, "profile " + std::to_string(number) + " (" + name + ") not activated: " +
                               joined(reasons) + " (--force activates it anyway)");
    }
  }
  // Storing makes it the store's current profile; the activation sends the
  // stored key text, so the two agree.
  if (const int rc = store_profile(call); rc != kExitOk) return rc;
  std::uint32_t active = 0;
  if (const RZRESULT rc = RZActiveProfileSet(&active); rc != RZ_SUCCESS) {
    return refused(call, failed_call("RZActiveProfileSet", rc));
  }
  if (const auto kept = network_not_taken(wanted)) {
    return refused(call, "profile " + std::to_string(number) + " (" + name +
                             ") is stored, but the card kept the network " + terminal_text(*kept) +
                             " instead of " + terminal_text(wanted) +
                             ": its driver does not take configurations (a real interface is read-only)");
  }
  std::printf("profile %u (%s) activated\n", number, name.c_str());
  return kExitOk;
}

}  // namespace rzctl
