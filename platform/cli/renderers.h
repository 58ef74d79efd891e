#pragma once
// What a program's description turns into.

#include <span>
#include <string>
#include <string_view>

#include "platform/cli/program_table.h"

namespace rz::cli {

// The program's --help: usage, description, options and commands.
std::string help_text(const Program& program);
// The --help of one command of a program of command families, at PATH
// ("rzctl profile"): its usage, its commands or its options, and for a
// command that runs, its more_help.
std::string command_help(const std::string& path, const Command& command);
// A section 1 manual page in roff.
std::string man_page(const Program& program, std::string_view version);
// Completion scripts for bash (sourced) and zsh (an autoloaded function).
std::string bash_completion(const Program& program);
std::string zsh_completion(const Program& program);

// Answers the options every program shares: --version, --man, --completion
// SHELL. Returns true (and sets exit_code) when args asked for one of them.
bool handle_common_options(const Program& program, int argc, char** argv, int* exit_code);
// The same for args without the program name.
bool handle_common_options(const Program& program, std::span<const std::string> args, int* exit_code);

}  // namespace rz::cli
