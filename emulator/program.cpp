#include "emulator/program.h"

#include <vector>

#include "emulator/control_commands.h"
#include "emulator/options.h"

namespace rz::emu {
namespace {

using rz::cli::Command;
using rz::cli::Option;
using rz::cli::Program;
using rz::cli::Section;

// Used for the ctl entry of rzcardd and for ctl_program(), so both describe the command in the
// same words.
constexpr const char* kCtlSummary =
    "send one command to the emulator of $RZ_ROOT and print its reply";
constexpr const char* kArgumentWords =
    "ADDRESS: a station address (02:52:5a:10:00:01); TYPE: a record type (0xFD40) or its name "
    "(PortStatus). Numbers may be decimal or 0x hexadecimal.";

constexpr Section kSections[] = {
    {"Files", "$RZ_ROOT/dev/UIL0\n  the management device, while the driver is loaded\n\n"
              "$RZ_ROOT/run/rzcardd.ctl\n  the control socket\n\n"
              "$RZ_ROOT/run/rzcardd.pid\n  the PID file, while the sockets serve\n\n"
              "$RZ_ROOT/run/rzcardd.log\n  the messages of a --daemon run"},
    {"Environment", "RZ_ROOT\n  the device root the emulator serves"},
    {"Exit status",
     "0 after a stop signal or \"ctl quit\", 1 when the sockets cannot be served, 2 on a bad "
     "command line (one line: the reason, then \"try rzcardd --help\") or scenario. rzcardd ctl: 0 done, 1 the command failed, 2 no emulator or bad "
     "usage."},
};

// The function-local static runs the lambda once, on first use; later calls return the same
// vector, so references to it stay valid.
const std::vector<Command>& ctl_commands() {
  static const std::vector<Command> commands = [] {
    std::vector<Command> out;
    for (const ControlCommand& c : control_commands()) {
      // The fifth field is a nested command list, as the ctl row in rzcardd_program() shows;
      // control commands have none.
      out.push_back({c.name, c.usage, c.help, {}, {}, c.complete});
    }
    return out;
  }();
  return commands;
}

const std::vector<Option>& top_options() {
  static const std::vector<Option> options = [] {
    std::vector<Option> out;
    // Only the option part is copied; the Options member a row sets has no place in the
    // description.
    for (const OptionRow& r : option_rows()) out.push_back(r.option);
    return out;
  }();
  return options;
}

}  // namespace

const Program& rzcardd_program() {
  static const Command commands[] = {{"ctl", "COMMAND [ARGS]", kCtlSummary, {}, ctl_commands()}};
  static const Program program{
      "rzcardd",
      "emulate the wireless card and its driver for the device of $RZ_ROOT",
      "[--scenario FILE] [--daemon] [--virtual-time] [--quiet]",
      "Emulates the wireless card and its driver behind the device UIL0: of the device in $RZ_ROOT "
      "($RZ_ROOT/dev/UIL0), with a control socket at $RZ_ROOT/run/rzcardd.ctl. "
      "rzcardd --wifi IFACE [--supplicant DIR] [--supplicant-save] [--record FILE] and rzcardd "
      "--replay FILE serve the machine's own Wi-Fi interface, or a recording of it, instead; an "
      "activation on IFACE goes through its wpa_supplicant; both take --daemon and --quiet. "
      "rzcardd ctl COMMAND [ARGS] talks to the emulator that runs (rzcardd ctl --help lists the "
      "commands).",
      top_options(),
      commands,
      kSections,
  };
  return program;
}

const Program& ctl_program() {
  static const Program program{"rzcardd ctl",   kCtlSummary, "COMMAND [ARGS]",
                               kArgumentWords, {},          ctl_commands()};
  return program;
}

}  // namespace rz::emu
