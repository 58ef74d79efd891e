/*
 * Turns command-line arguments into an Options value, driven by one table that option_rows also
 * hands out. Each row may point to the text or flag member it sets, so parse_options needs no code
 * per option. Combinations are checked only after the last argument, which makes the order of
 * options irrelevant.
 */
#include "emulator/options.h"

namespace rz::emu {
namespace {

// A row sets either a text member or a flag. The last three rows have neither pointer, so the
// parser finds them but still reports them as unknown.
constexpr OptionRow kRows[] = {
    {{"--scenario", "", "FILE", "card, radio environment and timeline (default: built-in default)",
      "file"},
     "a file",
     &Options::scenario},
    {{"--daemon", "", "", "run in the background; PID in $RZ_ROOT/run/rzcardd.pid"},
     "",
     nullptr,
     &Options::daemon},
    {{"--virtual-time", "", "", "emulated time moves only with \"rzcardd ctl advance MS\""},
     "",
     nullptr,
     &Options::virtual_time},
    {{"--quiet", "", "", "no messages on standard error"}, "", nullptr, &Options::quiet},
    {{"--wifi", "", "IFACE", "serve the records of the machine's Wi-Fi interface IFACE (read-only)"},
     "an interface",
     &Options::wifi},
    {{"--record", "", "FILE", "with --wifi: save every nl80211 reply decoded into FILE", "file"},
     "a file",
     &Options::record},
    {{"--replay", "", "FILE", "serve a recording made with --record, with its timing", "file"},
     "a file",
     &Options::replay},
    {{"--help", "-h", "", "show this help"}, "", nullptr, &Options::help},
    {rz::cli::kVersionOption},
    {rz::cli::kManOption},
    {rz::cli::kCompletionOption},
};

const OptionRow* find_row(std::string_view name) {
  for (const OptionRow& r : kRows) {
    // The test for an empty short name matters: without it an empty argument would match the first
    // row that has none.
    if (name == r.option.name || (!r.option.short_name.empty() && name == r.option.short_name)) {
      return &r;
    }
  }
  return nullptr;
}

// Returns the first clash found, or null. --record with --replay but no --wifi therefore reports
// the missing --wifi.
const char* conflict(const Options& o) {
  if (!o.record.empty() && o.wifi.empty()) return "--record needs --wifi";
  if (!o.wifi.empty() && !o.replay.empty()) return "--wifi and --replay do not go together";
  const bool host = !o.wifi.empty() || !o.replay.empty();
  if (host && !o.scenario.empty())
    return "--scenario is for the emulated card, not with --wifi or --replay";
  if (host && o.virtual_time)
    return "--virtual-time is for the emulated card, not with --wifi or --replay";
  return nullptr;
}

}  // namespace

std::span<const OptionRow> option_rows() { return kRows; }

// Options that answer on their own (--version, --man, --completion) come
// first and are taken before this; anywhere else they are unknown.
Result<Options> parse_options(const std::vector<std::string>& args) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Only long options split at "=", and at the first one: "--record=a=b" stores "a=b". Otherwise
    // npos makes substr take the whole argument.
    const std::size_t equals = a.starts_with("--") ? a.find('=') : std::string::npos;
    const std::string name = a.substr(0, equals);
    const OptionRow* row = find_row(name);
    // A flag takes no value, so "--quiet=1" fails both this test and the text ones and ends as
    // unknown.
    if (row && row->flag && equals == std::string::npos) {
      o.*row->flag = true;
    } else if (row && row->text && equals != std::string::npos) {
      // An empty value, as in "--wifi=", leaves the member as if the option had not been given.
      o.*row->text = a.substr(equals + 1);
    } else if (row && row->text) {
      if (i + 1 == args.size()) return Error{name + " needs " + row->needs};
      // The next argument is consumed whatever it looks like, even if it starts with "--". A
      // repeated option overwrites the earlier value.
      o.*row->text = args[++i];
    } else {
      return Error{"unknown option " + a};
    }
  }
  if (const char* why = conflict(o)) return Error{why};
  return o;
}

}  // namespace rz::emu
