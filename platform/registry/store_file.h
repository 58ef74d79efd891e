#pragma once
// The registry file on the file system, by its path only: nothing here
// opens it, since closing any descriptor of the file would drop every lock
// this process's SQLite connection holds on it.

#include <filesystem>

#include "platform/base/result.h"

namespace rz::reg::detail {

// A missing file or a plain file; a symbolic link or anything else (a
// folder) in the registry's place is refused with a message naming it.
rz::Status check_plain_file(const std::filesystem::path& file);

// Narrows the user's file to mode 0600 (SQLite creates it with the umask's
// mode; it lies in the private device root). Called before the first read,
// so that the -wal and -shm files SQLite creates then, which take the
// file's mode, are private too.
rz::Status make_private(const std::filesystem::path& file);

}  // namespace rz::reg::detail
