#pragma once
// Whether the device a command would read is there at all. The library
// creates the device root and its registry on first use, so a read on a
// mistyped RZ_ROOT would quietly make an empty device; a read command asks
// this first and changes nothing.

#include <optional>
#include <string>

namespace rzctl {

// nullopt when the device root exists; otherwise a sentence naming the
// missing root (and, for a command that reads the card, the driver socket
// it would have used).
std::optional<std::string> missing_device(bool names_socket);

}  // namespace rzctl
