#pragma once
// The command line of rzcardd (the "ctl" form is handled before this).

#include <span>
#include <string>
#include <vector>

#include "platform/base/result.h"
#include "platform/cli/program_table.h"

namespace rz::emu {

struct Options {
  std::string scenario;  // empty: the built-in default scenario
  std::string wifi;      // the host's Wi-Fi interface to serve instead of the emulated card
  std::string record;    // with wifi: the file every nl80211 reply goes to
  std::string replay;    // a recording to serve instead of the emulated card
  std::string supplicant;        // with wifi: wpa_supplicant's control folder (empty: the usual one)
  bool supplicant_save = false;  // with wifi: the supplicant saves each applied configuration
  bool daemon = false;
  bool virtual_time = false;
  bool quiet = false;
  bool help = false;
};

// One option of the command line and the field it sets: text for an option
// with a value, flag for one without; neither for those that answer on their
// own before anything is parsed.
struct OptionRow {
  rz::cli::Option option;
  const char* needs = "";  // what a missing value is, in words
  std::string Options::*text = nullptr;
  bool Options::*flag = nullptr;
};

// Every option, in the order --help lists them.
std::span<const OptionRow> option_rows();

// An error for an unknown or incomplete option, or options that do not go
// together.
Result<Options> parse_options(const std::vector<std::string>& args);

}  // namespace rz::emu
