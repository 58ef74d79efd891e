#pragma once
// The control interface's commands: one table, walked by the control
// socket, the scenario timeline, "rzcardd ctl --help" and the checks of the
// scenario loader.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"

namespace rz::emu {

class Emulator;
struct ControlResult;

struct ControlCommand {
  const char* name;
  const char* usage;  // arguments
  const char* help;
  std::size_t min_args;
  std::size_t max_args;
  ControlResult (*run)(Emulator& emu, std::span<const std::string> args);
  const char* complete = "";  // how the arguments complete in a shell
};

std::span<const ControlCommand> control_commands();
const ControlCommand* find_control_command(std::string_view name);

ControlResult run_control_command(Emulator& emu, const std::vector<std::string>& argv);
// An error when argv names no command or has the wrong number of arguments.
Status check_control_command(const std::vector<std::string>& argv);
// "rzcardd ctl --help".
std::string control_help();

std::string join_words(const std::vector<std::string>& words);
std::optional<std::uint64_t> parse_number(std::string_view text, std::uint64_t max);

}  // namespace rz::emu
