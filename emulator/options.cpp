#include "emulator/options.h"

namespace rz::emu {

const char* usage_text() {
  return "usage: rzcardd [--scenario FILE] [--daemon] [--virtual-time] [--quiet]\n"
         "       rzcardd --wifi IFACE [--record FILE] [--daemon] [--quiet]\n"
         "       rzcardd --replay FILE [--daemon] [--quiet]\n"
         "       rzcardd ctl COMMAND [ARGS]      (rzcardd ctl --help lists the commands)\n"
         "\n"
         "Emulates the wireless card and its driver behind the device UIL0: of the device\n"
         "in $RZ_ROOT ($RZ_ROOT/dev/UIL0), with a control socket at $RZ_ROOT/run/rzcardd.ctl.\n"
         "\n"
         "  --scenario FILE  card, radio environment and timeline (default: built-in default)\n"
         "  --daemon         run in the background; PID in $RZ_ROOT/run/rzcardd.pid\n"
         "  --virtual-time   emulated time moves only with \"rzcardd ctl advance MS\"\n"
         "  --quiet          no messages on standard error\n"
         "  --wifi IFACE     serve the records of the machine's Wi-Fi interface IFACE (read-only)\n"
         "  --record FILE    with --wifi: save every nl80211 reply decoded into FILE\n"
         "  --replay FILE    serve a recording made with --record, with its timing\n";
}

namespace {

struct ValueOption {
  const char* name;
  const char* needs;
  std::string Options::*field;
};

constexpr ValueOption kValueOptions[] = {
    {"--scenario", "a file", &Options::scenario},
    {"--wifi", "an interface", &Options::wifi},
    {"--record", "a file", &Options::record},
    {"--replay", "a file", &Options::replay},
};

// "--name VALUE" or "--name=VALUE": true taken, false not this option.
Result<bool> take_value(const std::vector<std::string>& args, std::size_t& i, Options& o) {
  const std::string& a = args[i];
  for (const ValueOption& v : kValueOptions) {
    const std::string name = v.name;
    if (a == name) {
      if (i + 1 == args.size()) return Error{name + " needs " + v.needs};
      o.*v.field = args[++i];
      return true;
    }
    if (a.starts_with(name + "=")) {
      o.*v.field = a.substr(name.size() + 1);
      return true;
    }
  }
  return false;
}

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

Result<Options> parse_options(const std::vector<std::string>& args) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    RZ_TRY_ASSIGN(const bool taken, take_value(args, i, o));
    if (taken) {
      continue;
    } else if (a == "--daemon") {
      o.daemon = true;
    } else if (a == "--virtual-time") {
      o.virtual_time = true;
    } else if (a == "--quiet") {
      o.quiet = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else {
      return Error{"unknown option " + a};
    }
  }
  if (const char* why = conflict(o)) return Error{why};
  return o;
}

}  // namespace rz::emu
