#pragma once
// Asks stations for their own names with the link-test frame: one test frame
// to each address through RZGenericSendDiagMsg, then the answers (record
// 0x0822) from the driver's notification mailbox. The library names only
// the access point the card uses; this names every station that answers.
// Only stations on the card's channel hear the frames, and only while the
// card has a link; the others stay unnamed.

#include <chrono>
#include <map>
#include <span>
#include <string>

#include "tools/rzctl/values.h"

namespace rzctl {

// Needs the session's connection (the diagnostic path has no temporary
// one). Returns the names of those that answered within wait, 8-bit text.
std::map<Mac, std::string> ask_station_names(std::span<const Mac> stations,
                                             std::chrono::milliseconds wait);

}  // namespace rzctl
