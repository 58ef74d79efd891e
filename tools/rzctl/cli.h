#pragma once
// The command line: tables of commands (a family such as "profile" holds a
// table of its own), one parser for every command's options and operands,
// the help texts drawn from the same tables, and the exit codes.
//
// Exit codes: 0 success, 1 a request the library or the card refused (or a
// check of rzctl's own failed), 2 bad usage; after --wait, 3 the card was
// still searching when the time ran out, 4 the card cannot connect (radio
// off, no driver). Every failure writes exactly one line to standard error.

#include <cstddef>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rzctl {

enum ExitCode : int {
  kExitOk = 0,
  kExitRefused = 1,
  kExitUsage = 2,
  kExitTimedOut = 3,
  kExitNoLink = 4,
};

struct Option {
  const char* name;   // "--json"
  const char* value;  // the value's placeholder ("N"), nullptr for a flag
  const char* help;
  // A value that may be left out (then this one applies); given as
  // "--wait=5" or as the next word when that is a whole number.
  const char* default_value = nullptr;
};

struct Invocation;
using RunFn = int (*)(const Invocation&);

// What a command needs of the device. A command that only reads refuses
// when the device root is missing instead of letting the library create it.
enum class Access {
  kNone,       // help, local files only
  kReads,      // reads the profile store or the card
  kReadsCard,  // reads the card: the driver's socket is named when missing
  kChanges,    // writes the profile store or the card
};

struct Command {
  const char* name;
  const char* operands;  // for the usage line: "NAME VALUE"
  const char* summary;
  std::span<const Option> options;
  std::size_t min_operands;
  std::size_t max_operands;
  RunFn run;                           // a command, or
  std::span<const Command> subcommands;  // a family of commands
  std::string (*more_help)();          // extra help text after the options
  Access access = Access::kNone;
};

struct Invocation {
  std::string path;  // "rzctl profile key"
  const Command* command = nullptr;
  std::vector<std::string> operands;
  std::map<std::string, std::string, std::less<>> options;

  bool flag(std::string_view name) const { return options.find(name) != options.end(); }
  const std::string* value(std::string_view name) const;
  bool json() const { return flag("--json"); }
};

// Runs the command line (without the program name) against the top table.
int run_command_line(std::span<const Command> table, std::span<const std::string> args);

// "PATH: why" on standard error; the exit code of a refused request.
int refused(const Invocation& call, std::string_view why);
// "PATH: why (PATH --help shows the usage)"; the exit code of bad usage.
int usage_error(const Invocation& call, std::string_view why);

}  // namespace rzctl
