#pragma once
// The command line of rzinstall.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/result.h"
#include "platform/cli/renderers.h"

namespace rzinstall {

enum class Action { kInstall, kRemove };

struct Options {
  Action action = Action::kInstall;
  // The window that owns the setup library's message boxes: a handle, "0"
  // for none, or the exact title of a top-level window. Unset: the
  // installer's own window.
  std::optional<std::string> parent;
  // Where the package's files are (an installed prefix or a build tree).
  // Unset: the folder above the one rzinstall runs from.
  std::optional<std::filesystem::path> prefix;
};

// The command line as a table: help, manual page and completions come from it.
extern const rz::cli::Program kProgram;

std::string usage_text();

// Fails with the reason on a bad command line.
rz::Result<Options> parse_options(const std::vector<std::string>& args);

}  // namespace rzinstall
