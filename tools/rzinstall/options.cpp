#include "tools/rzinstall/options.h"

#include <algorithm>

namespace rzinstall {
namespace {

using rz::cli::Command;
using rz::cli::Option;
using rz::cli::Section;

// Shared by both actions. A new entry is accepted by parse_options at once, but its value would
// land in prefix until it gets a branch of its own there.
constexpr Option kActionOptions[] = {
    {"--parent", "", "W",
     "the window owning the setup library's message boxes: a handle (0x...), 0 for none, or a window "
     "title (default: the installer's own window)"},
    {"--prefix", "", "P", "where the package's files are (default: the folder above rzinstall's)", "file"},
};

constexpr Command kCommands[] = {
    {"install", "", "put the package into the device", kActionOptions},
    {"remove", "", "take the package out of the device", kActionOptions},
};

// Listed for the help only as far as parse_options goes: it does not consult this table and
// reports these names as unknown.
constexpr Option kTopOptions[] = {
    {"--help", "-h", "", "show this help"},
    rz::cli::kVersionOption,
    rz::cli::kManOption,
    rz::cli::kCompletionOption,
};

constexpr Section kSections[] = {
    {"Environment", "RZ_ROOT\n  the device root the package goes into"},
    {"Exit status", "0 when the package went in (or out), 1 when the setup library or a file copy "
                    "refused, 2 on a bad command line."},
    {"Notes", "Installing and removing ask for the card to be removed first (the setup library's "
              "message box) and wait until the box is answered, whether or not the card went; "
              "answer it on the device's screen, or with rzui. rzinstall says once on standard "
              "error what it waits for."},
};

}  // namespace

const rz::cli::Program kProgram{
    "rzinstall",
    "install the card's package into a device, or remove it",
    "install|remove [--parent W] [--prefix P]",
    "Puts the package into the device of $RZ_ROOT, or takes it out again, calling the package's setup "
    "library around the file copies as the device's installer does.",
    kTopOptions,
    kCommands,
    kSections,
};

std::string usage_text() { return rz::cli::help_text(kProgram); }

rz::Result<Options> parse_options(const std::vector<std::string>& args) {
  if (args.empty()) {
    return rz::Error{"no action given (install or remove)"};
  }
  const auto command = std::find_if(std::begin(kCommands), std::end(kCommands),
                                    [&](const Command& c) { return c.name == args[0]; });
  if (command == std::end(kCommands)) {
    return rz::Error{"unknown action " + args[0] + " (install or remove)"};
  }
  Options o;
  // Every action but "install" becomes kRemove, so a third row in kCommands would need its own
  // case here.
  o.action = command->name == "install" ? Action::kInstall : Action::kRemove;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool known = std::any_of(command->options.begin(), command->options.end(),
                                   [&](const Option& opt) { return opt.name == a; });
    if (!known) {
      return rz::Error{"unknown option " + a};
    }
    if (i + 1 == args.size()) {
      return rz::Error{a + " needs a value"};
    }
    // The value is taken as it stands, even if it looks like an option: "--parent --prefix" asks
    // for a window titled "--prefix". When an option is repeated, the last value wins.
    const std::string& value = args[++i];
    if (a == "--parent") {
      o.parent = value;
    } else {
      o.prefix = value;
    }
  }
  return o;
}

}  // namespace rzinstall
