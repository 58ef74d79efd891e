#pragma once
// A program's command line as data: its options, its commands (a command may
// hold commands of its own) and the sections of its manual. The help texts,
// the manual page, the shell completions and, for a program that parses
// with run_command_line (command_line.h), the parsing are all drawn from
// this one description, so they cannot drift apart.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rz::cli {

// How a value or an operand completes in a shell:
//   ""             nothing to offer
//   "file"         file names
//   "words:a b c"  a fixed list
//   "dynamic:KIND" the words `PROGRAM --complete KIND` prints, one a line
//                  (the program's CompletionSource named KIND); a word may
//                  be followed by a tab and what it stands for ("2\tOffice"),
//                  which zsh shows beside it
using CompletionRule = std::string_view;

struct Option {
  std::string_view name;        // "--json"
  std::string_view short_name;  // "-j", or empty
  std::string_view value;       // the value's placeholder ("N"), empty for a flag
  std::string_view help;
  CompletionRule complete = {};  // for the value
  // A value that may be left out, then this one applies: "--wait" alone,
  // "--wait=5", or "--wait 5" when the next word is a whole number.
  std::string_view default_value = {};
};

// A command line as run_command_line parsed it (command_line.h).
struct Call;
// Runs a parsed command; returns the program's exit code.
using RunFn = int (*)(const Call&);

struct Command {
  std::string_view name = {};
  std::string_view operands = {};  // for the usage line: "N NAME"
  std::string_view help = {};
  std::span<const Option> options = {};
  std::span<const Command> commands = {};  // a family of commands
  CompletionRule complete = {};            // for the operands
  // For run_command_line: how many operands the command takes, what runs it,
  // and text its --help shows after the options (built when asked).
  std::size_t min_operands = 0;
  std::size_t max_operands = 0;
  RunFn run = nullptr;
  std::string (*more_help)() = nullptr;
};

// The words of a "dynamic:NAME" completion rule.
struct CompletionSource {
  std::string_view name;
  std::vector<std::string> (*words)();
};

struct Section {
  std::string_view title;  // "ENVIRONMENT"
  std::string_view text;   // paragraphs separated by blank lines
};

struct Program {
  std::string_view name;
  std::string_view summary;   // one line, for NAME in the manual
  std::string_view synopsis;  // "[OPTION...] COMMAND [ARG...]"
  std::string_view description;
  std::span<const Option> options = {};
  std::span<const Command> commands = {};
  std::span<const Section> sections = {};
  std::span<const CompletionSource> sources = {};
  // What the program alone (no command) runs; without it, bad usage.
  RunFn overview = nullptr;
  // Options with a value that every command takes, before or after the
  // command ("--color never"); list them in options too for the help.
  std::span<const Option> everywhere = {};
};

// The options every program answers (handle_common_options).
inline constexpr Option kVersionOption{"--version", "", "", "print the program's version and exit"};
inline constexpr Option kManOption{"--man", "", "", "print the manual page (roff) and exit"};
inline constexpr Option kCompletionOption{"--completion", "", "SHELL",
                                          "print the completion script for bash or zsh and exit",
                                          "words:bash zsh"};

// A row a program lists among its commands to answer "PROGRAM help
// [COMMAND...]" with the help "PROGRAM COMMAND... --help" shows.
inline constexpr Command kHelpCommand{.name = "help",
                                      .operands = "[COMMAND...]",
                                      .help = "show the help of the program or of COMMAND (as "
                                              "COMMAND --help does)",
                                      .max_operands = 8};

}  // namespace rz::cli
