#pragma once
// rzctl's command line: its commands are tables of platform/cli (one table
// per family, main.cpp holds the top one), parsed by rz::cli, which also
// draws the help, the manual page and the completions from them. Here: the
// exit codes, what a command needs of the device before it runs, and the
// one-line refusal. The exit codes: exit_codes.h.

#include <string_view>

#include "platform/cli/command_line.h"
#include "tools/rzctl/exit_codes.h"

namespace rzctl {

using Option = rz::cli::Option;
using Command = rz::cli::Command;
using Invocation = rz::cli::Call;
using rz::cli::usage_error;

// What a command needs of the device. Every command but init refuses a
// device root that is missing instead of letting the library create it; a
// command that only reads also refuses a root without a registry, which the
// library would create.
enum class Access {
  kReads,      // reads the profile store or the card
  kReadsCard,  // reads the card: the driver's socket is named when missing
  kChanges,    // writes the profile store or the card
  kCreates,    // makes the device root and its registry
};

// Checks the device as access asks, then runs the command.
int run_with_access(const Invocation& call, Access access, rz::cli::RunFn run);

// A command's run, for its row: reads<run_status>.
template <rz::cli::RunFn Run>
int reads(const Invocation& call) {
  return run_with_access(call, Access::kReads, Run);
}
template <rz::cli::RunFn Run>
int reads_card(const Invocation& call) {
  return run_with_access(call, Access::kReadsCard, Run);
}
template <rz::cli::RunFn Run>
int changes(const Invocation& call) {
  return run_with_access(call, Access::kChanges, Run);
}

template <rz::cli::RunFn Run>
int creates(const Invocation& call) {
  return run_with_access(call, Access::kCreates, Run);
}

// "PATH: why" on standard error; the exit code of a refused request.
int refused(const Invocation& call, std::string_view why);
// The same line, with the exit code of "no card driver answers".
int no_driver(const Invocation& call, std::string_view why);
// The same line, with the exit code of "no such profile".
int no_profile(const Invocation& call, std::string_view why);

}  // namespace rzctl
