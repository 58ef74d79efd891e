#pragma once
// The device's file system is a folder of the host: $RZ_ROOT (default
// $HOME/.rzdevice, or /tmp/rzdevice-UID without a home). Platform paths map
// into it: a rooted path "\Windows\Programs\x.lnk" becomes
// $RZ_ROOT/Windows/Programs/x.lnk and a bare name "rzlog.txt" becomes
// $RZ_ROOT/rzlog.txt. Path components match case-insensitively, as on the
// device: an existing component of any case is used; a missing one keeps the
// case given.

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/base/result.h"

namespace rz::os {

std::filesystem::path device_root();

// Maps a platform path (backslashes, rooted or bare) to a host path.
std::filesystem::path map_path(std::u16string_view platform_path);

// Creates dir (and parents) private to the user (mode 0700); an existing
// folder gets its mode tightened. The error names what failed.
Status ensure_private_dir(const std::filesystem::path& dir);

// The device root for a program that keeps secrets in it (the registry
// with its stored keys, the sockets, the trace log): created private (0700,
// with any missing parents) when it does not exist; an existing one, or the
// folder a symbolic link names, is used as it is, never changed. It is
// refused when users other than its owner can write into it (group or
// others may write, or it belongs to another user), since they could put
// their own files in place of the registry or the sockets. The error names
// the folder.
Status ensure_device_root();

// Test hook: overrides RZ_ROOT for this process; an empty path goes back to
// the environment.
void set_device_root_override(const std::filesystem::path& root);

}  // namespace rz::os
