#include "platform/os/path_match.h"

#include <sys/stat.h>

#include "platform/os/folder_index.h"

namespace rz::os {

std::optional<std::string> find_entry_nocase(const std::filesystem::path& dir,
                                             std::string_view name) {
  return find_entry_nocase(dir.native(), name);
}

std::optional<std::string> find_entry_nocase(const std::string& dir, std::string_view name) {
  std::string exact;
  exact.reserve(dir.size() + 1 + name.size());
  exact.append(dir).append("/").append(name);
  struct stat st{};
  if (::lstat(exact.c_str(), &st) == 0) return std::string(name);
  // Another spelling: from the folder's names, read again only when it changed.
  return detail::find_folded_entry(dir, name);
}

}  // namespace rz::os
