#pragma once
// The command line of rzcardd (the "ctl" form is handled before this).

#include <optional>
#include <string>
#include <vector>

namespace rz::emu {

struct Options {
  std::string scenario;  // empty: the built-in default scenario
  bool daemon = false;
  bool virtual_time = false;
  bool quiet = false;
  bool help = false;
};

// nullopt with a message for an unknown or incomplete option.
std::optional<Options> parse_options(const std::vector<std::string>& args, std::string* error);
const char* usage_text();

}  // namespace rz::emu
