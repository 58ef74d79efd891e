#pragma once
// rzctl's exit codes: one table, which the commands return from and the
// manual's "Exit status" section is written from, so the two cannot differ.

#include <span>
#include <string_view>

#include "platform/cli/command_line.h"

namespace rzctl {

enum ExitCode : int {
  kExitOk = 0,
  kExitRefused = 1,
  kExitUsage = rz::cli::kUsageExit,
  kExitTimedOut = 3,
  kExitNoLink = 4,
  // Spaced as scripts written for other network tools expect them.
  kExitNoDriver = 8,
  kExitNoProfile = 10,
};

struct ExitCodeRow {
  ExitCode code;
  std::string_view meaning;
};

std::span<const ExitCodeRow> exit_codes();

// The manual's section: "CODE  meaning" lines and a closing paragraph.
std::string_view exit_status_text();

}  // namespace rzctl
