/*
 * Describes rzui's command line for the shared help, manual and completion code. The commands are
 * copied from commands(), so a row added there shows up here by itself, while options and sections
 * are written out below. The description is built at the first call and then kept.
 */
#include "tools/rzui/program.h"

#include <vector>

#include "tools/rzui/commands.h"

namespace rzui {
namespace {

using rz::cli::Option;
using rz::cli::Section;

// A row here makes an option known to the lookup in main, which still rejects it as unknown until
// it has a branch for the name.
constexpr Option kOptions[] = {
    {"--json", "", "", "print the endpoint's JSON answer instead of text"},
    {"--help", "-h", "", "show this help"},
    rz::cli::kVersionOption,
    rz::cli::kManOption,
    rz::cli::kCompletionOption,
};

constexpr Section kSections[] = {
    {"Environment", "RZ_ROOT\n  the device root whose processes rzui drives (their endpoints are in "
                    "$RZ_ROOT/run/)"},
    {"Exit status", "0 on success, 1 with the reason on standard error, 2 for usage errors."},
};

const std::vector<rz::cli::Command>& table_commands() {
  static const std::vector<rz::cli::Command> out = [] {
    std::vector<rz::cli::Command> v;
    for (const Command& c : commands()) v.push_back({c.name, c.operands, c.help, {}, {}, c.complete});
    return v;
  }();
  return out;
}

}  // namespace

const rz::cli::Program& rzui_program() {
  static const rz::cli::Program program{
      "rzui",
      "find and drive the windows of the device's programs",
      "[--json] COMMAND ...",
      "Talks to the automation endpoints of the device's programs ($RZ_ROOT/run/). W is a window "
      "handle (0x...) or the exact title of a top-level window (the topmost with it, newest process "
      "first).",
      kOptions,
      table_commands(),
      kSections,
  };
  return program;
}

}  // namespace rzui
