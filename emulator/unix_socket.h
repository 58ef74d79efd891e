#pragma once
// AF_UNIX SOCK_SEQPACKET sockets: one message per device call or control
// command, never split or merged.

#include <filesystem>
#include <string>

#include "platform/base/result.h"

namespace rz::emu {

// A non-blocking listening socket bound at path. A socket file left behind
// by a dead emulator is replaced; one that still answers is not (-1 with a
// message saying another emulator serves it).
Result<int> listen_at(const std::filesystem::path& path);
// A blocking connection; -1 when nobody listens at path.
int connect_to(const std::filesystem::path& path);
void set_nonblocking(int fd);

}  // namespace rz::emu
