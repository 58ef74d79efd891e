/*
 * Finds the endpoint sockets of running processes and exchanges one request and one reply with
 * them. The process id links it all: it is the upper half of a window handle and the number in the
 * socket's file name. endpoint_request() opens a new connection for each request, sends the line,
 * waits for the answer and closes. Both it and live_endpoints() delete socket files whose process
 * has ended.
 */
#include "platform/ui/client/endpoint_client.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/os/device_root.h"
#include "platform/ui/client/automation_json.h"

namespace rz::ui {
namespace {

// Longer than the 10 s the endpoint gives its UI thread, so its own error reply has time to arrive
// first.
constexpr int kReplyTimeoutMs = 15000;
constexpr const char* kPrefix = "ui-";
constexpr const char* kSuffix = ".sock";

Result<int> connect_to(const std::filesystem::path& path) {
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  if (path.string().size() >= sizeof addr.sun_path) return Error{"endpoint path too long: " + path.string()};
  std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
  int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return Error{"cannot create a socket"};
  if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    // The message is built before close(), which may change errno.
    Error error{"cannot connect to " + path.string() + ": " + std::strerror(errno)};
    ::close(fd);
    return error;
  }
  return fd;
}

bool send_all(int fd, const std::string& s) {
  std::size_t off = 0;
  while (off < s.size()) {
    ssize_t n = ::send(fd, s.data() + off, s.size() - off, MSG_NOSIGNAL);
    if (n <= 0) return false;
    off += static_cast<std::size_t>(n);
  }
  return true;
}

Result<std::string> read_reply(int fd) {
  std::string out;
  char buf[4096];
  while (out.find('\n') == std::string::npos) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, kReplyTimeoutMs) <= 0) {
      return Error{"no answer within " + std::to_string(kReplyTimeoutMs / 1000) + " s"};
    }
    ssize_t n = ::read(fd, buf, sizeof buf);
    // Also reached when the endpoint hangs up without a reply, as it does for a peer of another
    // user.
    if (n <= 0) return Error{"the endpoint closed the connection without an answer"};
    out.append(buf, static_cast<std::size_t>(n));
  }
  out.resize(out.find('\n'));
  return out;
}

}  // namespace

// The upper 32 bits hold the pid: 0x12ab00000004 gives 0x12ab, which is 4779.
int handle_pid(Hwnd h) { return static_cast<int>(h >> 32); }

// Signal 0 only tests for the process. Only ESRCH counts as gone; EPERM means that it exists under
// another user.
bool process_gone(int pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

std::filesystem::path endpoint_dir() { return rz::os::device_root() / "run"; }

std::filesystem::path endpoint_path(int pid) {
  return endpoint_dir() / (std::string(kPrefix) + std::to_string(pid) + kSuffix);
}

std::vector<int> live_endpoints() {
  std::vector<int> pids;
  std::error_code ec;
  // With ec, a folder that cannot be opened gives an empty list instead of an exception.
  for (const auto& e : std::filesystem::directory_iterator(endpoint_dir(), ec)) {
    std::string name = e.path().filename().string();
    // At least one character must stand between prefix and suffix: "ui-.sock" has 3 + 5 = 8 and is
    // skipped.
    if (name.rfind(kPrefix, 0) != 0 || name.size() <= std::strlen(kPrefix) + std::strlen(kSuffix) ||
        name.compare(name.size() - std::strlen(kSuffix), std::string::npos, kSuffix) != 0) {
      continue;
    }
    std::string digits = name.substr(std::strlen(kPrefix), name.size() - std::strlen(kPrefix) - std::strlen(kSuffix));
    // atoi() stops quietly at the first other character and would read "12a" as 12.
    if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
    int pid = std::atoi(digits.c_str());
    if (pid <= 0) continue;
    if (process_gone(pid)) {
      std::filesystem::remove(e.path(), ec);  // left behind by a process that died
      continue;
    }
    pids.push_back(pid);
  }
  std::sort(pids.rbegin(), pids.rend());
  return pids;
}

Result<std::string> endpoint_request(int pid, const std::string& request) {
  // kill() takes 0 and negative numbers as process groups, so they must not reach process_gone().
  if (pid <= 0) return Error{"no such process"};
  std::filesystem::path path = endpoint_path(pid);
  Result<int> fd = connect_to(path);
  if (!fd) {
    std::error_code ec;
    // A failed connection alone is no reason to delete the file; the process may still be running.
    if (process_gone(pid)) std::filesystem::remove(path, ec);
    return fd.error();
  }
  Result<std::string> reply = send_all(*fd, request + "\n") ? read_reply(*fd) : Error{"cannot send to " + path.string()};
  ::close(*fd);
  return reply;
}

}  // namespace rz::ui
