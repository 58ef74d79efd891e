/*
 * Opens the two ends of a local packet socket named by a file path. Both ends build their address
 * with make_address, and listen_at also uses connect_to as a probe, to learn whether a live server
 * holds the path before it replaces the file. A returned descriptor belongs to the caller, and the
 * failure paths close their own.
 */
#include "emulator/unix_socket.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rz::emu {
namespace {

bool make_address(const std::filesystem::path& path, sockaddr_un* addr) {
  *addr = {};
  addr->sun_family = AF_UNIX;
  const std::string& p = path.native();
  // The size must stay below the array's, so the zero left by the clearing above ends the path.
  if (p.empty() || p.size() >= sizeof addr->sun_path) return false;
  std::memcpy(addr->sun_path, p.data(), p.size());
  return true;
}

}  // namespace

void set_nonblocking(int fd) { ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK); }

int connect_to(const std::filesystem::path& path) {
  sockaddr_un addr;
  if (!make_address(path, &addr)) return -1;
  const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) < 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

Result<int> listen_at(const std::filesystem::path& path) {
  sockaddr_un addr;
  if (!make_address(path, &addr)) return Error{"socket path too long: " + path.string()};
  std::error_code ec;
  if (std::filesystem::exists(std::filesystem::symlink_status(path, ec))) {
    if (const int other = connect_to(path); other >= 0) {
      ::close(other);
      return Error{"another emulator serves " + path.string()};
    }
    std::filesystem::remove(path, ec);
  }
  const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return Error{"cannot create a socket: " + std::string(std::strerror(errno))};
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) < 0 ||
      ::listen(fd, 64) < 0) {
    // The message is built before close, which may change errno.
    Error error{"cannot listen at " + path.string() + ": " + std::strerror(errno)};
    ::close(fd);
    return error;
  }
  ::chmod(path.c_str(), 0600);
  return fd;
}

}  // namespace rz::emu
