// rzctl: the command line over the adapter API library (librzapi.so). It
// uses nothing but the library's exported functions, so whatever it does
// any application can do.

#include <string>
#include <vector>

#include "platform/cli/renderers.h"
#include "platform/os/key_holder.h"
#include "tools/rzctl/cli.h"
#include "tools/rzctl/commands.h"
#include "tools/rzctl/link_wait.h"
#include "tools/rzctl/reading_output.h"
#include "tools/rzctl/safe_text.h"
#include "tools/rzctl/shell_support.h"

namespace rzctl {
namespace {

// Shared by status, get and compat, which each produce a single reading. scan lists the same three
// entries after its own.
constexpr Option kReading[] = {kJsonOption, kTerseOption, kFieldsOption};
// In these tables a nullptr second member marks an option that takes no value; otherwise it is the
// word the help shows for the value. The third member is text only, so a range or default written
// there enforces nothing by itself.
constexpr Option kScan[] = {
    {"--names", nullptr, "ask every access point for its name (link-test frame)"},
    {"--ssid", "NAME", "only this network"},
    {"--channel", "N", "only this channel (1 to 14)"},
    {"--min-signal", "DBM", "only entries at least this strong (-150 to 0)"},
    {"--sort", "KEY", "order by signal (strongest first), channel or name (the default)"},
    {"--watch", nullptr, "scan again and again, the table refreshed in place (Ctrl-C stops)"},
    {"--interval", "MS", "with --watch: time between scans (2000)"},
    {"--count", "N", "with --watch: stop after N scans"},
    kJsonOption,
    kTerseOption,
    kFieldsOption,
};
// --wait is the one option here with a fourth member, its default. The "(20 s)" in its text is
// written by hand and must follow kDefaultWaitSeconds.
constexpr Option kSet[] = {
    {"--apply", nullptr, "then apply the configuration (for records written without it)"},
    {"--wait", "SECONDS", "with --apply: wait until the card has joined the network (20 s)",
     kDefaultWaitSeconds},
};
// Has its own --json text instead of kJsonOption, because the output is a line per answer plus a
// summary, not one document.
constexpr Option kLinkTest[] = {
    {"--count", "N", "frames to send (20); every fourth goes to the partner, the others to all"},
    {"--interval", "MS", "time between frames (250)"},
    {"--json", nullptr, "one JSON line per answer and a summary line"},
    {"--csv", nullptr, "one CSV line per answer and a summary line"},
};
constexpr Option kSurvey[] = {
    {"--seconds", "N", "how long to survey (30)"},
    {"--interval", "MS", "time between scans (1000)"},
    {"--out", "FILE", "the samples as FILE.csv or FILE.json"},
    {"--plot", "FILE", "a picture of the signal per access point over time, FILE.png"},
    {"--json", nullptr, "print the survey as JSON instead of the summary"},
};
// The same two options as profile activate has, but connect waits as part of its job, while
// activate waits only when --wait is given.
constexpr Option kConnect[] = {
    {"--force", nullptr, "activate the profile even when the checks refuse"},
    {"--wait", "SECONDS", "how long to wait for the card to join (20 s)", kDefaultWaitSeconds},
};
constexpr Option kWatch[] = {
    {"--interval", "MS", "time between samples (2000)"},
    {"--count", "N", "stop after N samples"},
    {"--csv", nullptr, "one CSV line per sample and event"},
    {"--json", nullptr, "one JSON line per sample and event"},
};

// The two numbers are the fewest and the most operands: get takes exactly one (1, 1), linktest may
// go without its partner (0, 1). profile and trace are groups: they have no run function and no
// access kind of their own, but a table of subcommands whose entries carry both. The table is
// const and not constexpr because profile_commands() is an ordinary function defined in another
// source file, so its result isn't a compile-time constant.
const Command kCommands[] = {
    {"status", "", "driver readiness and compatibility, card identity and the radio link", kReading,
     0, 0, run_status, {}, nullptr, Access::kReadsCard},
    {"scan", "", "networks and access points in range, the current access point marked", kScan, 0,
     0, run_scan, {}, nullptr, Access::kReadsCard},
    {"get", "NAME", "reads one record of the card by its name", kReading, 1, 1, run_get, {},
     record_names_help, Access::kReadsCard},
    {"set", "NAME VALUE", "writes one record of the card; a refused value shows the check", kSet,
     2, 2, run_set, {}, record_names_help, Access::kChanges},
    {"connect", "NETWORK",
     "activates the profile for NETWORK and waits until the card has joined it", kConnect, 1, 1,
     run_connect, {}, nullptr, Access::kChanges},
    {"profile", "", "the configuration profiles", {}, 0, 0, nullptr, profile_commands(), nullptr},
    {"compat", "", "the compatibility verdict with each mismatch named", kReading, 0, 0, run_compat,
     {}, nullptr, Access::kReadsCard},
    {"watch", "", "a live view of the link with a signal history", kWatch, 0, 0, run_watch, {},
     nullptr, Access::kReadsCard},
    {"linktest", "[PARTNER]",
     "measures the link to PARTNER (the access point in use): frames, rates, levels at both ends",
     kLinkTest, 0, 1, run_linktest, {}, nullptr, Access::kReadsCard},
    {"survey", "",
     "a timed site survey: every access point's signal, noise and channel over time, and a plot",
     kSurvey, 0, 0, run_survey, {}, nullptr, Access::kReadsCard},
    {"trace", "", "the library's trace log", {}, 0, 0, nullptr, trace_commands(), nullptr},
};

}  // namespace
}  // namespace rzctl

int main(int argc, char** argv) {
  // Comes before every path below that can print, so the choice made from the locale already holds
  // for the first output.
  rzctl::set_utf8_terminal(rzctl::utf8_terminal_from_locale());
  // Keys pass through this process: no core dump may carry them. The device
  // root itself is checked where a command first needs it.
  rz::os::disable_core_dumps();
  // Drops the program name, so args[0] is the command or a leading option.
  const std::vector<std::string> args(argv + 1, argv + argc);
  // Taken only with exactly one more argument, as in "rzctl --complete sc"; any other count falls
  // through to the ordinary parsing below.
  if (args.size() == 2 && args[0] == "--complete") return rzctl::print_completion_words(args[1]);
  int exit_code = 0;
  // Only the first argument is compared, so "rzctl scan --man" is left to run_command_line. The
  // empty() test must stand before args[0] is read. exit_code is used only when the handler
  // returns true; otherwise the command line is parsed as usual.
  if (args.size() <= 2 && !args.empty() && (args[0] == "--man" || args[0] == "--completion") &&
      rz::cli::handle_common_options(rzctl::program_description(rzctl::kCommands), argc, argv, &exit_code)) {
    return exit_code;
  }
  return rzctl::run_command_line(rzctl::kCommands, args);
}
