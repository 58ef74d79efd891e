// rzreg: reads and writes the registry of the device in $RZ_ROOT.

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

#include "platform/cli/renderers.h"
#include "tools/rzreg/commands.h"

namespace rzreg {
namespace {

using rz::cli::Option;
using rz::cli::Section;

// These rows reach the help text through kProgram, while run looks commands up in kCommands below.
// A new command needs a row in both: with this one alone it would be listed but answered as
// unknown.
constexpr rz::cli::Command kCommandTable[] = {
    {"import", "FILE|-", "apply a REGEDIT4 file (- for standard input), all or nothing", {}, {}, "file"},
    {"export", "[KEY]", "write the registry, or KEY with its subkeys, as REGEDIT4"},
    {"query", "KEY [VALUE]", "show the values of KEY, or one value (@ for the default)"},
    {"set", "KEY VALUE dword N|sz TEXT", "store a number (decimal or 0x hex) or a text, creating KEY"},
    {"delete", "KEY [VALUE]", "delete KEY with everything below it, or one value"},
};

constexpr Option kOptions[] = {
    {"--help", "-h", "", "show this help"},
    rz::cli::kVersionOption,
    rz::cli::kManOption,
    rz::cli::kCompletionOption,
};

constexpr Section kSections[] = {
    {"Keys", "KEY is written as in the export, HKEY_LOCAL_MACHINE\\Comm\\..., or HKLM\\Comm\\..."},
    {"Exit status", "0 done, 1 refused or not found, 2 wrong usage."},
    {"Environment",
     "RZ_ROOT\n  the device root; the registry is its registry.db\n"
     "RZ_REGISTRY_BUSY_MS\n  how long a command waits for a registry another program holds "
     "(default 10000)"},
    {"See also", "rzctl(1)"},
};

constexpr rz::cli::Program kProgram{
    "rzreg",
    "read and write the device's registry",
    "COMMAND [ARGS]",
    "Reads and writes the registry of the device in $RZ_ROOT (registry.db), and imports and "
    "exports the REGEDIT4 text format.",
    kOptions,
    kCommandTable,
    kSections,
};

// One signature for the five commands lets run call them through the table. import, set and delete
// take the output stream without using it, as they print nothing on success.
struct Command {
  std::string_view name;
  int (*run)(const Args&, std::FILE*, std::FILE*);
};

constexpr Command kCommands[] = {
    {"import", import_command}, {"export", export_command}, {"query", query_command},
    {"set", set_command},       {"delete", delete_command},
};

}  // namespace
}  // namespace rzreg

namespace rzreg {
namespace {

// Chooses the command by argv[1] and returns the exit code of the process. Help and the common
// options are answered before the search, so they need no row in kCommands.
int run(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("rzreg: no command given (rzreg --help lists them)\n", stderr);
    return kUsage;
  }
  const std::string_view name = argv[1];
  if (name == "--help" || name == "-h" || name == "help") {
    std::fputs(rz::cli::help_text(kProgram).c_str(), stdout);
    return kOk;
  }
  int exit_code = kOk;
  if (rz::cli::handle_common_options(kProgram, argc, argv, &exit_code)) return exit_code;
  // argc is at least 2 here, so the range is valid. Without further arguments it is empty, and the
  // command decides whether that is a usage error.
  const Args args(argv + 2, argv + argc);
  for (const auto& c : kCommands) {
    if (c.name == name) {
      const int rc = c.run(args, stdout, stderr);
      // Standard output may be buffered, so a full disk can first show at this flush. Success then
      // turns into kRefused, while a command that has already failed keeps its own code and its
      // single error line.
      if (std::fflush(stdout) != 0 && rc == kOk) {
        std::fputs("rzreg: cannot write the output\n", stderr);
        return kRefused;
      }
      return rc;
    }
  }
  std::fprintf(stderr, "rzreg: unknown command \"%s\" (rzreg --help lists them)\n", argv[1]);
  return kUsage;
}

}  // namespace
}  // namespace rzreg

int main(int argc, char** argv) {
  // Nothing below throws on purpose; what the library does (out of memory)
  // still ends in one error line, not an abort.
  try {
    return rzreg::run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "rzreg: %s\n", e.what());
    return rzreg::kRefused;
  }
}
