#pragma once
// The commands of rzui: each takes its arguments and prints its answer
// (human-readable, or the endpoint's JSON with --json). 0 on success, 1 on
// failure with the reason on stderr.

#include <string>
#include <vector>

namespace rzui {

struct Options {
  bool json = false;
};

using Args = std::vector<std::string>;

struct Command {
  const char* name;
  const char* operands;  // for the usage line: "W ID"
  const char* help;
  std::size_t min_args;
  std::size_t max_args;
  int (*run)(const Options&, const Args&);
  const char* complete = "";  // how the operands complete in a shell
};

const std::vector<Command>& commands();
// "usage: rzui NAME OPERANDS".
std::string usage_line(const Command& c);

}  // namespace rzui
