#pragma once
// Where a library name of the device leads on the host.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rz::loader {

// The host file a library name names:
// - a name with a backslash is a platform path, mapped into the device root;
// - a bare name is looked up (case-insensitively) in the folder of the
//   running program, then in the device's \Windows folder;
// - a name with '/' is a host path, which the device has no notion of:
//   refused, so that no name can reach outside these places.
// The current folder and the host's library path are never searched.
struct LibrarySearch {
  std::optional<std::filesystem::path> path;  // the file found
  bool refused = false;                       // the name itself is not acceptable
  std::string error;                          // names the library and the places tried
};
LibrarySearch find_library(std::u16string_view name);

// The folder of the running program (from /proc/self/exe); empty when unknown.
std::filesystem::path program_folder();

}  // namespace rz::loader
