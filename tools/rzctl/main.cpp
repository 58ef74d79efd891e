// rzctl: the command line over the adapter API library (librzapi.so). It
// uses nothing but the library's exported functions, so whatever it does
// any application can do.

#include <string>
#include <vector>

#include "platform/cli/command_line.h"
#include "platform/os/key_holder.h"
#include "tools/rzctl/cli.h"
#include "tools/rzctl/color_choice.h"
#include "tools/rzctl/commands.h"
#include "tools/rzctl/link_wait.h"
#include "tools/rzctl/reading_output.h"
#include "tools/rzctl/safe_text.h"
#include "tools/rzctl/shell_support.h"

namespace rzctl {
namespace {

constexpr Option kReading[] = {kJsonOption, kTerseOption, kFieldsOption, kValuesOption};
constexpr Option kStatus[] = {
    {"--no-ap-name", "", "",
     "leave out the access point's name (asking the station for it is most of the time a "
     "status takes)"},
    kJsonOption,
    kTerseOption,
    kFieldsOption,
    kValuesOption,
};
constexpr Option kScan[] = {
    {"--names", "", "", "ask every access point for its name (link-test frame)"},
    {"--ssid", "", "NAME", "only this network", kCompleteNetworks},
    {"--channel", "", "N", "only this channel (1 to 14)", "words:1 2 3 4 5 6 7 8 9 10 11 12 13 14"},
    {"--min-signal", "", "DBM", "only entries at least this strong (-150 to 0)"},
    {"--sort", "", "KEY", "order by signal (strongest first), channel or name (the default)",
     "words:signal channel name"},
    {"--watch", "", "", "scan again and again, the table refreshed in place (Ctrl-C stops)"},
    {"--interval", "", "MS", "with --watch: time between scans (2000)"},
    {"--count", "", "N", "with --watch: stop after N scans"},
    kJsonOption,
    kTerseOption,
    kFieldsOption,
    kValuesOption,
};
constexpr Option kSet[] = {
    {"--apply", "", "", "then apply the configuration (for records written without it)"},
    {"--wait", "-w", "SECONDS", "with --apply: wait until the card has joined the network (20 s)", {},
     kDefaultWaitSeconds},
};
constexpr Option kLinkTest[] = {
    {"--count", "", "N", "frames to send (20); every fourth goes to the partner, the others to all"},
    {"--interval", "", "MS", "time between frames (250)"},
    {"--json", "-j", "", "one JSON line per answer and a summary line"},
    {"--csv", "", "", "one CSV line per answer and a summary line"},
};
constexpr Option kSurvey[] = {
    {"--seconds", "", "N", "how long to survey (30)"},
    {"--interval", "", "MS", "time between scans (1000)"},
    {"--out", "", "FILE", "the samples as FILE.csv or FILE.json", kCompleteFile},
    {"--plot", "", "FILE", "a picture of the signal per access point over time, FILE.png",
     kCompleteFile},
    {"--json", "-j", "", "print the survey as JSON instead of the summary"},
};
constexpr Option kConnect[] = {
    {"--force", "", "", "activate the profile even when the checks refuse"},
    {"--wait", "-w", "SECONDS", "how long to wait for the card to join (20 s)", {},
     kDefaultWaitSeconds},
};
constexpr Option kWatch[] = {
    {"--interval", "", "MS", "time between samples (2000)"},
    {"--count", "", "N", "stop after N samples"},
    {"--csv", "", "", "one CSV line per sample and event"},
    {"--json", "-j", "", "one JSON line per sample and event"},
};

const Command kCommands[] = {
    {.name = "init",
     .help = "makes the device root $RZ_ROOT and its registry (every other command refuses a "
             "missing root)",
     .run = creates<run_init>},
    {.name = "status",
     .help = "driver readiness and compatibility, card identity and the radio link",
     .options = kStatus, .run = reads_card<run_status>},
    {.name = "scan",
     .help = "networks and access points in range, the current access point marked",
     .options = kScan, .run = reads_card<run_scan>},
    {.name = "get", .operands = "NAME", .help = "reads one record of the card by its name",
     .options = kReading, .complete = kCompleteRecords, .min_operands = 1, .max_operands = 1,
     .run = reads_card<run_get>, .more_help = record_names_help},
    {.name = "set", .operands = "NAME VALUE",
     .help = "writes one record of the card; a refused value shows the check", .options = kSet,
     .complete = kCompleteRecords, .min_operands = 2, .max_operands = 2,
     .run = changes<run_set>, .more_help = record_names_help},
    {.name = "connect", .operands = "NETWORK",
     .help = "activates the profile for NETWORK and waits until the card has joined it",
     .options = kConnect, .complete = kCompleteNetworks, .min_operands = 1, .max_operands = 1,
     .run = changes<run_connect>},
    {.name = "profile", .help = "the configuration profiles", .commands = profile_commands()},
    {.name = "compat", .help = "the compatibility verdict with each mismatch named",
     .options = kReading, .run = reads_card<run_compat>},
    {.name = "watch", .help = "a live view of the link with a signal history", .options = kWatch,
     .run = reads_card<run_watch>},
    {.name = "linktest", .operands = "[PARTNER]",
     .help = "measures the link to PARTNER (the access point in use): frames, rates, levels at "
             "both ends",
     .options = kLinkTest, .max_operands = 1, .run = reads_card<run_linktest>},
    {.name = "survey",
     .help = "a timed site survey: every access point's signal, noise and channel over time, and "
             "a plot",
     .options = kSurvey, .run = reads_card<run_survey>},
    {.name = "trace", .help = "the library's trace log", .commands = trace_commands()},
    rz::cli::kHelpCommand,
};

constexpr Option kTopOptions[] = {
    {"--help", "", "", "show the help of rzctl or of a command (rzctl COMMAND --help)"},
    {"--json", "-j", "", "a reading command prints JSON (also: rzctl --json COMMAND)"},
    kColorOption,
    rz::cli::kVersionOption,
    rz::cli::kManOption,
    rz::cli::kCompletionOption,
};

constexpr Option kEverywhere[] = {kColorOption};

const rz::cli::Section kSections[] = {
    {"Exit status", exit_status_text()},
    {"Environment",
     "RZ_ROOT\n  the device root: registry.db, the driver socket dev/UIL0, the trace log rzlog.txt\n"
     "RZ_REGISTRY_BUSY_MS\n  how long a command waits for a registry another program holds "
     "(default 10000)\n"
     "NO_COLOR\n  when set and not empty, no colour unless --color always"},
    {"Examples",
     "  rzctl init\n  rzctl status\n  rzctl scan --sort signal\n  rzctl profile add Office\n"
     "  rzctl profile set 2 desired_ssid RZNET channel 6\n  rzctl profile activate 2 --wait\n"
     "  rzctl status --terse --fields network,channel\n  rzctl\n  rzctl stat -g common\n"
     "  rzctl help profile set"},
    {"See also", "rzmon(1), rzcardd(1), rzreg(1), rzui(1)"},
};

const rz::cli::Program kProgram{
    "rzctl",
    "read and write the wireless LAN card's records and profiles",
    "[--json] [COMMAND [OPTION...] [ARG...]]",
    "A command line over the card's API library: the link's status, scans, single records, the "
    "configuration profiles, link tests and site surveys, for people and for scripts. Without a "
    "command it prints an overview: the driver, the network, the signal and the current profile. "
    "A command may be shortened to any unique start of its name (rzctl stat, rzctl pro l).",
    kTopOptions,
    kCommands,
    kSections,
    completion_sources(),
    reads_card<run_overview>,
    kEverywhere,
};

}  // namespace
}  // namespace rzctl

int main(int argc, char** argv) {
  rzctl::set_utf8_terminal(rzctl::utf8_terminal_from_locale());
  // Keys pass through this process: no core dump may carry them. The device
  // root itself is checked where a command first needs it.
  rz::os::disable_core_dumps();
  const std::vector<std::string> args(argv + 1, argv + argc);
  return rz::cli::run_command_line(rzctl::kProgram, args);
}
