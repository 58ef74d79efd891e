#pragma once
// The client side of the control socket: "rzcardd ctl COMMAND [ARGS]".

#include <optional>
#include <string>
#include <vector>

#include "emulator/control_protocol.h"
#include "platform/base/result.h"

namespace rz::emu {

// Sends one command to the emulator of $RZ_ROOT and waits for its reply
// (bounded by timeout_ms). An error when no emulator answers.
Result<ControlReply> send_control(const std::vector<std::string>& argv, int timeout_ms = 10000);

// The ctl program: prints the reply (failures on standard error) and
// returns the exit code: 0 done, 1 the command failed, 2 no emulator or bad
// usage.
int run_ctl(const std::vector<std::string>& args);

}  // namespace rz::emu
