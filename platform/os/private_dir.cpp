/*
 * Decides whether the device root can be used and makes folders that only their owner can enter. A
 * missing root is handed to ensure_private_dir, which creates the missing components and then
 * settles the rights of the last one; a root that exists is examined but not changed. Failures
 * carry the path and the system's text for the error.
 */
#include <sys/stat.h>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "platform/os/device_root.h"

namespace rz::os {

namespace fs = std::filesystem;

namespace {

constexpr mode_t kPrivate = 0700;

Error failure(const std::string& what, const fs::path& p, int err) {
  return Error{what + " " + p.string() + ": " + std::error_code(err, std::generic_category()).message()};
}

// Creates one folder, or finds it already there (also when another process
// made it first).
Status make_one(const fs::path& p) {
  // EEXIST also comes back for a plain file of that name; the mkdir of the next component, or the
  // S_ISDIR check after the loop, then fails.
  if (::mkdir(p.c_str(), kPrivate) == 0 || errno == EEXIST) return {};
  return failure("cannot create folder", p, errno);
}

std::string octal(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

}  // namespace

Status ensure_device_root() {
  const fs::path root = device_root();
  struct stat st {};
  if (::stat(root.c_str(), &st) != 0) {
    if (errno != ENOENT) return failure("cannot examine the device root", root, errno);
    return ensure_private_dir(root);
  }
  if (!S_ISDIR(st.st_mode)) return failure("cannot use the device root", root, ENOTDIR);
  const bool others_write = (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
  // Folders owned by the superuser are accepted as well as the caller's own, so 0755 owned by uid
  // 0 passes while 0775 is refused for its group write bit.
  const bool foreign = st.st_uid != ::geteuid() && st.st_uid != 0;
  if (others_write || foreign) {
    return Error{"the device root " + root.string() + " (mode " + octal(st.st_mode) +
                 (foreign ? ", another user's" : "") +
                 ") can be written by other users; set RZ_ROOT to a folder of your own"};
  }
  return {};
}

Status ensure_private_dir(const fs::path& dir) {
  if (dir.empty()) return failure("cannot create folder", dir, ENOENT);
  fs::path prefix;
  for (const fs::path& part : dir) {
    prefix /= part;
    // "/a/b/" iterates as "/", "a", "b" and an empty part; the first and last need no mkdir.
    if (part == prefix.root_path() || part.empty()) continue;
    RZ_TRY(make_one(prefix));
  }
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) return failure("cannot examine folder", dir, errno);
  if (!S_ISDIR(st.st_mode)) return failure("cannot use folder", dir, ENOTDIR);
  // Tightens a folder that exists with wider rights (or that the umask
  // narrowed below the owner's full access).
  if ((st.st_mode & 07777) != kPrivate && ::chmod(dir.c_str(), kPrivate) != 0) {
    return failure("cannot make folder private", dir, errno);
  }
  return {};
}

}  // namespace rz::os
