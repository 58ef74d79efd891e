#include "platform/registry/store_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rz::reg::detail {

rz::Status check_plain_file(const std::filesystem::path& file) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0) {
    if (errno == ENOENT) return {};
    return rz::Error{"cannot open " + file.string() + ": " + std::strerror(errno)};
  }
  if (S_ISLNK(st.st_mode)) {
    return rz::Error{file.string() + " is a symbolic link, not the registry's own file, and is not used"};
  }
  if (!S_ISREG(st.st_mode)) {
    return rz::Error{file.string() + " is not a plain file (a folder or a device) and is not used"};
  }
  return {};
}

rz::Status make_private(const std::filesystem::path& file) {
  struct stat st {};
  if (::lstat(file.c_str(), &st) != 0) {
    return rz::Error{"cannot open " + file.string() + ": " + std::strerror(errno)};
  }
  if (st.st_uid != ::geteuid() || (st.st_mode & 07777) == 0600) return {};
  if (::chmod(file.c_str(), 0600) != 0) {
    return rz::Error{"cannot set the mode of " + file.string() + ": " + std::strerror(errno)};
  }
  return {};
}

}  // namespace rz::reg::detail
