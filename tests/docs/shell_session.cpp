/*
 * Keeps one shell alive behind two pipes and feeds it commands as script text. After each command
 * the shell prints its exit status between two mark bytes, which is how run() tells where the
 * output ends. Bytes read but not yet handed out wait in pending_. start() must succeed before
 * run() does anything, and finish(), which the destructor also calls, ends the shell and closes
 * the pipes.
 */
#include "tests/docs/shell_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace rz::docs {
namespace {

// Ends the output of one command: a byte no example prints, then its
// status.
constexpr char kMark = '\x1e';

// Inherited variables named in env are dropped first, then the non-empty values of env are added;
// so a name appears once, and an empty value leaves it out.
std::vector<std::string> environment(const std::map<std::string, std::string>& env) {
  std::vector<std::string> out;
  for (char** e = environ; e && *e; ++e) {
    const char* eq = std::strchr(*e, '=');
    const std::string name = eq ? std::string(*e, static_cast<std::size_t>(eq - *e)) : std::string(*e);
    if (!env.count(name)) out.emplace_back(*e);
  }
  for (const auto& [name, value] : env) {
    if (!value.empty()) out.push_back(name + "=" + value);
  }
  return out;
}

// One write may take only part of the text, so the loop goes on from where the last one stopped.
bool write_all(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

ShellSession::~ShellSession() { finish(); }

bool ShellSession::start(const std::filesystem::path& cwd, const std::map<std::string, std::string>& env) {
  ::signal(SIGPIPE, SIG_IGN);  // a shell that died fails the write, not this process
  int in[2], out[2];
  // Close-on-exec keeps the original pipe ends out of the shell; the copies made by dup2 as 0, 1
  // and 2 stay open. If the shell held the write end of its own input, closing ours would never
  // give it end of file.
  if (::pipe2(in, O_CLOEXEC) != 0) return false;
  if (::pipe2(out, O_CLOEXEC) != 0) {
    ::close(in[0]);
    ::close(in[1]);
    return false;
  }
  posix_spawn_file_actions_t fa;
  ::posix_spawn_file_actions_init(&fa);
  ::posix_spawn_file_actions_adddup2(&fa, in[0], 0);
  ::posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  ::posix_spawn_file_actions_adddup2(&fa, out[1], 2);
  ::posix_spawn_file_actions_addchdir_np(&fa, cwd.c_str());
  // envp points into these strings, so the vector must stay alive and unchanged until posix_spawn
  // returns.
  std::vector<std::string> env_strings = environment(env);
  std::vector<char*> envp;
  for (std::string& s : env_strings) envp.push_back(s.data());
  envp.push_back(nullptr);
  char sh[] = "/bin/sh";
  char* argv[] = {sh, nullptr};
  const int rc = ::posix_spawn(&pid_, sh, &fa, nullptr, argv, envp.data());
  ::posix_spawn_file_actions_destroy(&fa);
  ::close(in[0]);
  ::close(out[1]);
  // Stored before rc is looked at, so that finish() closes both ends when the spawn failed.
  to_shell_ = in[1];
  from_shell_ = out[0];
  if (rc != 0) {
    // With no pid, finish() skips the waiting and only closes the pipes.
    pid_ = -1;
    finish();
    return false;
  }
  return true;
}

CommandResult ShellSession::run(const std::string& command, std::chrono::milliseconds bound) {
  CommandResult result;
  if (pid_ < 0) return result;
  // The braces keep the command in this shell (exports last) while its
  // standard input is empty instead of the rest of this script.
  const std::string script = "{\n" + command + "\n} </dev/null\nprintf '\\036%d\\036' \"$?\"\n";
  if (!write_all(to_shell_, script)) return result;
  const auto end = std::chrono::steady_clock::now() + bound;
  for (;;) {
    // For "one\n", mark, "0", mark, the output is "one\n" and the status 0. Both marks must have
    // arrived, since a read can end in the middle of the status.
    const std::size_t first = pending_.find(kMark);
    const std::size_t second = first == std::string::npos ? first : pending_.find(kMark, first + 1);
    if (second != std::string::npos) {
      result.finished = true;
      result.output = pending_.substr(0, first);
      result.status = std::atoi(pending_.substr(first + 1, second - first - 1).c_str());
      // Bytes after the second mark stay for the next call, such as those a background job printed
      // meanwhile.
      pending_.erase(0, second + 1);
      return result;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd p{from_shell_, POLLIN, 0};
    // A timeout or an interrupted poll goes back to the deadline check, which decides whether to
    // stop.
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    char buf[4096];
    const ssize_t n = ::read(from_shell_, buf, sizeof buf);
    if (n <= 0) break;
    pending_.append(buf, static_cast<std::size_t>(n));
  }
  // Out of time or at end of file: what was printed so far is handed over, with finished still
  // false.
  result.output = pending_;
  pending_.clear();
  return result;
}

void ShellSession::finish() {
  if (pid_ > 0) {
    if (to_shell_ >= 0) {
      // The jobs are killed before the wait, which would otherwise last until they ended by
      // themselves.
      write_all(to_shell_, "kill $(jobs -p) 2>/dev/null\nwait\nexit 0\n");
      ::close(to_shell_);
      to_shell_ = -1;
    }
    int status = 0;
    bool gone = false;
    // Up to 500 checks 10 ms apart give the shell about five seconds before SIGKILL.
    for (int i = 0; i < 500 && !gone; ++i) {
      gone = ::waitpid(pid_, &status, WNOHANG) == pid_;
      if (!gone) ::usleep(10000);
    }
    if (!gone) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
    }
    pid_ = -1;
  }
  if (to_shell_ >= 0) ::close(to_shell_);
  if (from_shell_ >= 0) ::close(from_shell_);
  // Resetting the descriptors makes a second finish() do nothing, as when the destructor follows
  // an explicit call.
  to_shell_ = from_shell_ = -1;
}

}  // namespace rz::docs
