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
  const char* usage;
  std::size_t min_args;
  std::size_t max_args;
  int (*run)(const Options&, const Args&);
};

const std::vector<Command>& commands();

}  // namespace rzui
