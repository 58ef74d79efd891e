#pragma once
// The commands of a program flattened to their paths ("profile activate"),
// in table order, for renderers that list every command.

#include <string>
#include <vector>

#include "platform/cli/program_table.h"

namespace rz::cli {

struct CommandPath {
  std::string path;  // the names from the top, joined by blanks
  const Command* command;
};

std::vector<CommandPath> command_paths(const Program& program);

}  // namespace rz::cli
