/*
 * Keeps a child process on two pipes and trades text lines with it. A successful start must come
 * before request, which writes one line and leaves it to read_line to collect the answer within a
 * time bound. Bytes that arrive past a line end wait in pending_ for the next call, and stop
 * clears them with the descriptors so that start can be used again.
 */
#include "tests/history/piped_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace rz::history {
namespace {

// The result points into the strings, so they must outlive it unchanged; the closing null is how
// posix_spawn finds the end of the list.
std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (std::string& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

void close_fd(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

}  // namespace

bool PipedProcess::start(const std::vector<std::string>& argv, const rz::testing::Env& extra) {
  stop();
  int in[2], out[2];
  if (argv.empty() || ::pipe2(in, O_CLOEXEC) != 0) return false;
  if (::pipe2(out, O_CLOEXEC) != 0) {
    ::close(in[0]);
    ::close(in[1]);
    return false;
  }
  // The pipes are close-on-exec, so the child keeps only the copies made here as descriptors 0 and
  // 1. A leaked write end of its own input would keep it from seeing end of file in stop.
  posix_spawn_file_actions_t fa;
  ::posix_spawn_file_actions_init(&fa);
  ::posix_spawn_file_actions_adddup2(&fa, in[0], 0);
  ::posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  std::vector<std::string> args = argv;
  std::vector<std::string> env = rz::testing::environment_with(extra);
  std::vector<char*> arg_ptrs = pointers(args);
  std::vector<char*> env_ptrs = pointers(env);
  const int rc = ::posix_spawn(&pid_, arg_ptrs[0], &fa, nullptr, arg_ptrs.data(), env_ptrs.data());
  ::posix_spawn_file_actions_destroy(&fa);
  ::close(in[0]);
  ::close(out[1]);
  to_child_ = in[1];
  from_child_ = out[0];
  if (rc != 0) {
    pid_ = -1;
    close_fd(to_child_);
    close_fd(from_child_);
    return false;
  }
  return true;
}

std::optional<std::string> PipedProcess::read_line(std::chrono::milliseconds bound) {
  const auto deadline = std::chrono::steady_clock::now() + bound;
  for (;;) {
    // Buffered text is searched before the deadline is checked: after "ok\nre" arrives, this call
    // returns "ok" and "re" waits for its line end.
    if (const auto eol = pending_.find('\n'); eol != std::string::npos) {
      std::string line = pending_.substr(0, eol);
      pending_.erase(0, eol + 1);
      return line;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (from_child_ < 0 || left.count() <= 0) return std::nullopt;
    pollfd p{from_child_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char buf[4096];
    const ssize_t n = ::read(from_child_, buf, sizeof buf);
    if (n <= 0) return std::nullopt;  // it ended
    pending_.append(buf, static_cast<std::size_t>(n));
  }
}

// After a timeout a late answer would be taken for that of the next request, so ClientActor::step
// sends nothing more after a miss.
std::optional<std::string> PipedProcess::request(const std::string& line, std::chrono::milliseconds bound) {
  const std::string out = line + "\n";
  if (to_child_ < 0 || ::write(to_child_, out.data(), out.size()) != static_cast<ssize_t>(out.size())) {
    return std::nullopt;
  }
  return read_line(bound);
}

bool PipedProcess::running() {
  if (pid_ <= 0) return false;
  int status = 0;
  return ::waitpid(pid_, &status, WNOHANG) == 0;
}

// Closing the input comes first as the request to end, with about 2 s to obey, then about 1 s
// after SIGTERM.
void PipedProcess::stop() {
  close_fd(to_child_);
  if (pid_ > 0) {
    int status = 0;
    bool gone = false;
    for (int i = 0; i < 200 && !gone; ++i) {
      gone = ::waitpid(pid_, &status, WNOHANG) == pid_;
      if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!gone) {
      ::kill(pid_, SIGTERM);
      for (int i = 0; i < 100 && !gone; ++i) {
        gone = ::waitpid(pid_, &status, WNOHANG) == pid_;
        if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
    }
    if (!gone) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
    }
  }
  pid_ = -1;
  // Closed only after the wait, so a child still writing while it ends does not meet a broken
  // pipe.
  close_fd(from_child_);
  pending_.clear();
}

}  // namespace rz::history
