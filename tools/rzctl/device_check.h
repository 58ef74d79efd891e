#pragma once
// Whether the device a command would use is there at all. The library
// creates the device root and its registry on first use, so a command on a
// mistyped RZ_ROOT would quietly make a new device, and a read on a root
// nothing has served yet would leave a registry behind. Commands ask this
// first; only "rzctl init" makes a device on purpose.

#include <optional>
#include <string>

namespace rzctl {

// nullopt when the device root exists; otherwise a sentence naming the
// missing root (and, for a command that reads the card, the driver socket
// it would have used).
std::optional<std::string> missing_device(bool names_socket);

// nullopt when the device root holds a registry; otherwise a sentence
// saying that nothing has served or stored anything there yet.
std::optional<std::string> missing_registry();

// Why no driver answers, in plain words, when its socket is missing:
// "no card driver answers at ROOT/dev/UIL0; rzcardd is not running for this
// root" (or is, with its pid); nullopt while the socket is there.
std::optional<std::string> missing_driver();

}  // namespace rzctl
