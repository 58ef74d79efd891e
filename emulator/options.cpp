#include "emulator/options.h"

namespace rz::emu {

const char* usage_text() {
  return "usage: rzcardd [--scenario FILE] [--daemon] [--virtual-time] [--quiet]\n"
         "       rzcardd ctl COMMAND [ARGS]      (rzcardd ctl --help lists the commands)\n"
         "\n"
         "Emulates the wireless card and its driver behind the device UIL0: of the device\n"
         "in $RZ_ROOT ($RZ_ROOT/dev/UIL0), with a control socket at $RZ_ROOT/run/rzcardd.ctl.\n"
         "\n"
         "  --scenario FILE  card, radio environment and timeline (default: built-in default)\n"
         "  --daemon         run in the background; PID in $RZ_ROOT/run/rzcardd.pid\n"
         "  --virtual-time   emulated time moves only with \"rzcardd ctl advance MS\"\n"
         "  --quiet          no messages on standard error\n";
}

std::optional<Options> parse_options(const std::vector<std::string>& args, std::string* error) {
  Options o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--scenario") {
      if (i + 1 == args.size()) {
        *error = "--scenario needs a file";
        return std::nullopt;
      }
      o.scenario = args[++i];
    } else if (a.starts_with("--scenario=")) {
      o.scenario = a.substr(11);
    } else if (a == "--daemon") {
      o.daemon = true;
    } else if (a == "--virtual-time") {
      o.virtual_time = true;
    } else if (a == "--quiet") {
      o.quiet = true;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else {
      *error = "unknown option " + a;
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace rz::emu
