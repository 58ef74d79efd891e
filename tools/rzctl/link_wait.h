#pragma once
// --wait: follows the port status after a configuration was applied, until
// the card has joined the network or the time is up, and says which:
// "connected to NETWORK (AP name, channel N)" on standard output, or why
// not as the one line on standard error, with the exit code telling which
// (kExitOk, kExitTimedOut, kExitNoLink).

#include <chrono>
#include <optional>
#include <string>

#include "tools/rzctl/cli.h"

namespace rzctl {

inline constexpr const char* kDefaultWaitSeconds = "20";

// The seconds of a --wait option, nullopt without one; bad usage sets *rc.
std::optional<std::chrono::seconds> wait_option(const Invocation& call, int* rc);

// network: the 8-bit name the configuration asks for; empty for any.
// Needs the run's library connection (a Session) for the AP's name.
int wait_for_link(const Invocation& call, std::chrono::seconds limit, const std::string& network);

// The network the card is told to join by its own records (desired SSID, or
// its own SSID in peer-to-peer mode); empty for any.
std::string configured_network();

}  // namespace rzctl
