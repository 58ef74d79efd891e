#include "platform/os/path_match.h"

#include <sys/stat.h>

#include "platform/os/folder_index.h"

namespace rz::os {

std::optional<std::string> find_entry_nocase(const std::filesystem::path& dir,
                                             std::string_view name) {
  std::string exact = dir.native();
  exact.append("/").append(name);
  struct stat st{};
  if (::lstat(exact.c_str(), &st) == 0) return std::string(name);
  // Another spelling: from the folder's names, read again only when it changed.
  return detail::find_folded_entry(dir, name);
}

}  // namespace rz::os
