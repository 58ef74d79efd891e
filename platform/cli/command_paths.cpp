/*
 * Flattens the command tree depth first, each command ahead of its subcommands. The entries point
 * into the program's own table, which must outlive the list.
 */
#include "platform/cli/command_paths.h"

namespace rz::cli {
namespace {

void walk(std::span<const Command> commands, const std::string& prefix, std::vector<CommandPath>* out) {
  for (const Command& c : commands) {
    const std::string path = prefix.empty() ? std::string(c.name) : prefix + " " + std::string(c.name);
    out->push_back({path, &c});
    walk(c.commands, path, out);
  }
}

}  // namespace

std::vector<CommandPath> command_paths(const Program& program) {
  std::vector<CommandPath> out;
  walk(program.commands, {}, &out);
  return out;
}

}  // namespace rz::cli
