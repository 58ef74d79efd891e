#include "emulator/options.h"

namespace rz::emu {
namespace {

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
    {{"--wifi", "", "IFACE",
      "serve the records of the machine's Wi-Fi interface IFACE; an apply configures it through "
      "its wpa_supplicant"},
     "an interface",
     &Options::wifi},
    {{"--supplicant", "", "DIR",
      "with --wifi: the folder of wpa_supplicant's control socket DIR/IFACE (default: "
      "/run/wpa_supplicant)",
      "file"},
     "a folder",
     &Options::supplicant},
    {{"--supplicant-save", "", "",
      "with --wifi: have wpa_supplicant save each applied configuration to its file (SAVE_CONFIG)"},
     "",
     nullptr,
     &Options::supplicant_save},
    {{"--record", "", "FILE",
      "with --wifi: save every nl80211 reply decoded into FILE; it replaces an earlier FILE once "
      "serving (not a symbolic link)",
      "file"},
     "a file",
     &Options::record},
    {{"--replay", "", "FILE",
      "serve a recording made with --record, with its timing (lines of at most 1 MiB)", "file"},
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

// A name the kernel could give an interface: it also names the supplicant's
// socket in its folder, so nothing that leaves that folder.
bool interface_name(const std::string& n) {
  return n.size() < 16 && n != "." && n != ".." && n.find_first_of("/ \t\n:") == std::string::npos;
}

const char* conflict(const Options& o) {
  if (!o.wifi.empty() && !interface_name(o.wifi))
    return "--wifi needs an interface name (at most 15 characters, no '/', ':' or blanks)";
  if (!o.record.empty() && o.wifi.empty()) return "--record needs --wifi";
  if ((!o.supplicant.empty() || o.supplicant_save) && o.wifi.empty())
    return "--supplicant and --supplicant-save need --wifi";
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
    const std::size_t equals = a.starts_with("--") ? a.find('=') : std::string::npos;
    const std::string name = a.substr(0, equals);
    const OptionRow* row = find_row(name);
    if (row && row->flag && equals == std::string::npos) {
      o.*row->flag = true;
    } else if (row && row->text) {
      // An empty value ("--wifi ''") is as good as none.
      if (equals == std::string::npos && i + 1 == args.size())
        return Error{name + " needs " + row->needs};
      const std::string value = equals != std::string::npos ? a.substr(equals + 1) : args[++i];
      if (value.empty()) return Error{name + " needs " + row->needs};
      o.*row->text = value;
    } else {
      return Error{"unknown option " + a};
    }
  }
  if (const char* why = conflict(o)) return Error{why};
  return o;
}

}  // namespace rz::emu
