/*
 * Moves the emulator into the background and keeps its PID file. A pipe made before the fork links
 * the two processes: the parent reads until the pipe closes, and the child reports through it
 * once. detach must come before ready or failed, which otherwise do nothing.
 */
#include "emulator/daemon.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "emulator/control_protocol.h"
#include "platform/os/device_root.h"

namespace rz::emu {

// Write end of the pipe in the child; -1 before detach and after the one report.
int Daemon::notify_fd_ = -1;

namespace {

void redirect_output() {
  const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  if (null >= 0) {
    ::dup2(null, 0);
    ::dup2(null, 1);
    ::close(null);
  }
  const auto log = pid_file_path().parent_path() / "rzcardd.log";
  if (rz::os::ensure_private_dir(log.parent_path())) {
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd >= 0) {
      ::dup2(fd, 2);
      ::close(fd);
    }
  }
}

[[noreturn]] void wait_for_child(int fd) {
  std::string msg;
  char buf[256];
  // The read ends when the child closes its end or dies, so an empty message means that it ended
  // without reporting.
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;)
    msg.append(buf, static_cast<std::size_t>(n));
  if (msg == "ok") std::_Exit(0);
  std::fprintf(stderr, "rzcardd: %s\n",
               msg.empty() ? "the emulator ended while starting" : msg.c_str());
  std::_Exit(1);
}

}  // namespace

Status Daemon::detach() {
  int p[2];
  if (::pipe2(p, O_CLOEXEC) < 0) return Error{"cannot create a pipe"};
  const pid_t pid = ::fork();
  if (pid < 0) return Error{"cannot fork"};
  if (pid > 0) {
    ::close(p[1]);
    // The parent's write end has to be closed by now, or the read would never see the end of the
    // pipe.
    wait_for_child(p[0]);
  }
  ::close(p[0]);
  notify_fd_ = p[1];
  ::setsid();
  redirect_output();
  return {};
}

void Daemon::ready() {
  if (notify_fd_ < 0) return;
  [[maybe_unused]] const ssize_t n = ::write(notify_fd_, "ok", 2);
  ::close(notify_fd_);
  notify_fd_ = -1;
}

void Daemon::failed(const std::string& why) {
  if (notify_fd_ < 0) return;
  [[maybe_unused]] const ssize_t n = ::write(notify_fd_, why.data(), why.size());
  ::close(notify_fd_);
  notify_fd_ = -1;
}

Status write_pid_file() {
  const auto path = pid_file_path();
  RZ_TRY(rz::os::ensure_private_dir(path.parent_path()));
  std::ofstream out(path, std::ios::trunc);
  out << ::getpid() << "\n";
  if (!out) return Error{"cannot write " + path.string()};
  return {};
}

void remove_pid_file() {
  const auto path = pid_file_path();
  std::ifstream in(path);
  long pid = 0;
  // The file goes only when it names this process, so one written since by another emulator stays.
  if (in >> pid && pid == static_cast<long>(::getpid())) {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
}

}  // namespace rz::emu
