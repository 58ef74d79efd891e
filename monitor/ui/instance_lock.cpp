/*
 * Lets one process at a time hold an exclusive lock on a file under the device root. The lock
 * lasts while fd_ stays open, and the file itself is left in place.
 */
#include "monitor/ui/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/os/device_root.h"

namespace rz::monitor {

InstanceLock::~InstanceLock() {
  if (fd_ >= 0) ::close(fd_);
}

InstanceLock::Result InstanceLock::acquire() {
  if (fd_ >= 0) return Result::kHeld;
  const std::filesystem::path dir = rz::os::device_root() / "run";
  if (const rz::Status made = rz::os::ensure_private_dir(dir); !made) {
    error_ = made.message();
    return Result::kUnavailable;
  }
  const std::filesystem::path file = dir / "rzmon.lock";
  // O_CLOEXEC keeps the descriptor, and with it the lock, from passing to programs this process
  // executes.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    error_ = "cannot open " + file.string() + ": " + std::strerror(errno);
    return Result::kUnavailable;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, as close() may change errno.
    const int e = errno;
    ::close(fd);
    if (e == EWOULDBLOCK) return Result::kOtherRunning;
    error_ = "cannot lock " + file.string() + ": " + std::strerror(e);
    return Result::kUnavailable;
  }
  fd_ = fd;
  return Result::kHeld;
}

}  // namespace rz::monitor
