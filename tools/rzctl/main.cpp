// rzctl: the command line over the adapter API library (librzapi.so). It
// uses nothing but the library's exported functions, so whatever it does
// any application can do.

#include <string>
#include <vector>

#include "platform/os/key_holder.h"
#include "tools/rzctl/cli.h"
#include "tools/rzctl/commands.h"

namespace rzctl {
namespace {

constexpr Option kJson[] = {{"--json", nullptr, "print JSON"}};
constexpr Option kScan[] = {
    {"--names", nullptr, "ask every access point for its name (link-test frame)"},
    {"--ssid", "NAME", "only this network"},
    {"--channel", "N", "only this channel"},
    {"--min-signal", "DBM", "only entries at least this strong"},
    {"--json", nullptr, "print JSON"},
};
constexpr Option kSet[] = {
    {"--apply", nullptr, "then apply the configuration (for records written without it)"}};
constexpr Option kWatch[] = {
    {"--interval", "MS", "time between samples (2000)"},
    {"--count", "N", "stop after N samples"},
    {"--csv", nullptr, "one CSV line per sample and event"},
    {"--json", nullptr, "one JSON line per sample and event"},
};

const Command kCommands[] = {
    {"status", "", "driver readiness and compatibility, card identity and the radio link", kJson,
     0, 0, run_status, {}, nullptr},
    {"scan", "", "networks and access points in range, the current access point marked", kScan, 0,
     0, run_scan, {}, nullptr},
    {"get", "NAME", "reads one record of the card by its name", kJson, 1, 1, run_get, {},
     record_names_help},
    {"set", "NAME VALUE", "writes one record of the card; a refused value shows the check", kSet,
     2, 2, run_set, {}, record_names_help},
    {"profile", "", "the configuration profiles", {}, 0, 0, nullptr, profile_commands(), nullptr},
    {"compat", "", "the compatibility verdict with each mismatch named", kJson, 0, 0, run_compat,
     {}, nullptr},
    {"watch", "", "a live view of the link with a signal history", kWatch, 0, 0, run_watch, {},
     nullptr},
    {"trace", "", "the library's trace log", {}, 0, 0, nullptr, trace_commands(), nullptr},
};

}  // namespace
}  // namespace rzctl

int main(int argc, char** argv) {
  if (!rz::os::start_key_holder("rzctl")) return 1;
  const std::vector<std::string> args(argv + 1, argv + argc);
  return rzctl::run_command_line(rzctl::kCommands, args);
}
