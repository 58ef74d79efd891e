#pragma once
// What the shell needs of rzctl: the command table as a program description
// (for --man and --completion), and the words `--complete KIND` offers.

#include <span>
#include <string_view>

#include "platform/cli/program_table.h"
#include "tools/rzctl/cli.h"

namespace rzctl {

// The description of rzctl drawn from its command table; lives as long as
// the program.
const rz::cli::Program& program_description(std::span<const Command> table);

// Prints the completion words of KIND ("records", "profiles", "networks"),
// one a line; nothing when the device cannot be read. Creates nothing.
int print_completion_words(std::string_view kind);

}  // namespace rzctl
