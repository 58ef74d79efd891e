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

bool fail(std::string* error, const std::string& what, const fs::path& p, int err) {
  if (error != nullptr) {
    *error =
        what + " " + p.string() + ": " + std::error_code(err, std::generic_category()).message();
  }
  return false;
}

// Creates one folder, or finds it already there (also when another process
// made it first).
bool make_one(const fs::path& p, std::string* error) {
  if (::mkdir(p.c_str(), kPrivate) == 0 || errno == EEXIST) return true;
  return fail(error, "cannot create folder", p, errno);
}

std::string octal(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

}  // namespace

bool ensure_device_root(std::string* error) {
  const fs::path root = device_root();
  struct stat st {};
  if (::stat(root.c_str(), &st) != 0) {
    if (errno != ENOENT) return fail(error, "cannot examine the device root", root, errno);
    return ensure_private_dir(root, error);
  }
  if (!S_ISDIR(st.st_mode)) return fail(error, "cannot use the device root", root, ENOTDIR);
  const bool others_write = (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
  const bool foreign = st.st_uid != ::geteuid() && st.st_uid != 0;
  if (others_write || foreign) {
    if (error != nullptr) {
      *error = "the device root " + root.string() + " (mode " + octal(st.st_mode) +
               (foreign ? ", another user's" : "") +
               ") can be written by other users; set RZ_ROOT to a folder of your own";
    }
    return false;
  }
  return true;
}

bool ensure_private_dir(const fs::path& dir, std::string* error) {
  if (dir.empty()) return fail(error, "cannot create folder", dir, ENOENT);
  fs::path prefix;
  for (const fs::path& part : dir) {
    prefix /= part;
    if (part == prefix.root_path() || part.empty()) continue;
    if (!make_one(prefix, error)) return false;
  }
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0) return fail(error, "cannot examine folder", dir, errno);
  if (!S_ISDIR(st.st_mode)) return fail(error, "cannot use folder", dir, ENOTDIR);
  // Tightens a folder that exists with wider rights (or that the umask
  // narrowed below the owner's full access).
  if ((st.st_mode & 07777) != kPrivate && ::chmod(dir.c_str(), kPrivate) != 0) {
    return fail(error, "cannot make folder private", dir, errno);
  }
  return true;
}

}  // namespace rz::os
