#pragma once
// Parsing a command line against the program's description and running the
// command it names, for programs of command families ("rzctl profile key N
// K"): every level answers --help (and -h) with its own help
// (command_help), options may stand anywhere after the command, "--" ends
// them, and bad usage is one line on standard error with exit code 2.

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cli/program_table.h"

namespace rz::cli {

inline constexpr int kUsageExit = 2;

struct Call {
  std::string path;  // "rzctl profile key"
  const Command* command = nullptr;
  std::vector<std::string> operands;
  std::map<std::string, std::string, std::less<>> options;  // name -> value ("" for a flag)

  bool flag(std::string_view name) const { return options.find(name) != options.end(); }
  // nullptr when the option was not given.
  const std::string* value(std::string_view name) const;
};

// Runs args (without the program name):
//   --complete KIND      the words of the completion source KIND, one a line
//                        (bad usage for a KIND the program has no source of)
//   --man, --completion  as handle_common_options
//   --version            at the top level, the program's version
//   [FLAG...] COMMAND... a program flag before the command is the command's
//                        ("rzctl --json status" is "rzctl status --json")
// then the command's run with its options and operands, once their count
// fits the command's.
int run_command_line(const Program& program, std::span<const std::string> args);

// "PATH: why (PATH --help shows the usage)" on standard error; kUsageExit.
int usage_error(const Call& call, std::string_view why);

}  // namespace rz::cli
