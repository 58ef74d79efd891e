#pragma once
// The command line of rzcardd (the "ctl" form is handled before this).

#include <optional>
#include <string>
#include <vector>

#include "platform/base/result.h"

namespace rz::emu {

struct Options {
  std::string scenario;  // empty: the built-in default scenario
  std::string wifi;      // the host's Wi-Fi interface to serve instead of the emulated card
  std::string record;    // with wifi: the file every nl80211 reply goes to
  std::string replay;    // a recording to serve instead of the emulated card
  bool daemon = false;
  bool virtual_time = false;
  bool quiet = false;
  bool help = false;
};

// nullopt with a message for an unknown or incomplete option, or options
// that do not go together.
Result<Options> parse_options(const std::vector<std::string>& args);
const char* usage_text();

}  // namespace rz::emu
