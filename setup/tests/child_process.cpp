/*
 * Runs a program through posix_spawn with its output sent to two temporary files. start() first
 * clears away an earlier child, wait() polls for the exit and keeps the decoded status, and stop()
 * ends the child and deletes the files, so output() and errors() have to be read before it.
 */
#include "setup/tests/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace rz::setup::testing {
namespace {

constexpr auto kPoll = std::chrono::milliseconds(2);

std::string temp_file(const char* tag) {
  std::string tmpl =
      (std::filesystem::temp_directory_path() / (std::string("rzchild-") + tag + "-XXXXXX"))
          .string();
  // mkstemp creates the file, which is why start() can open it without O_CREAT.
  const int fd = ::mkstemp(tmpl.data());
  if (fd >= 0) ::close(fd);
  return tmpl;
}

std::string read_all(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Exit code 3 gives 3; death by SIGKILL gives -9.
int decode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status); }

}  // namespace

bool ChildProcess::start(const std::vector<std::string>& argv) {
  stop();
  out_path_ = temp_file("out");
  err_path_ = temp_file("err");
  posix_spawn_file_actions_t fa;
  ::posix_spawn_file_actions_init(&fa);
  ::posix_spawn_file_actions_addopen(&fa, 1, out_path_.c_str(), O_WRONLY | O_TRUNC, 0);
  ::posix_spawn_file_actions_addopen(&fa, 2, err_path_.c_str(), O_WRONLY | O_TRUNC, 0);
  // posix_spawn takes non-const pointers. They point into copy, which must stay unchanged until
  // the call returns.
  std::vector<std::string> copy = argv;
  std::vector<char*> args;
  for (std::string& a : copy) args.push_back(a.data());
  args.push_back(nullptr);
  status_.reset();
  const int rc = ::posix_spawn(&pid_, args[0], &fa, nullptr, args.data(), environ);
  ::posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) pid_ = -1;
  return rc == 0;
}

std::optional<int> ChildProcess::wait(std::chrono::milliseconds bound) {
  // A child can be reaped only once, so later calls answer from the stored status.
  if (status_) return status_;
  if (pid_ <= 0) return std::nullopt;
  const auto deadline = std::chrono::steady_clock::now() + bound;
  for (;;) {
    int status = 0;
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      status_ = decode(status);
      return status_;
    }
    // The deadline comes after the look at the child, so a bound of 0 still checks once.
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(kPoll);
  }
}

// Asks whether there is a status, not what it is: exit code 0 also counts as ended.
bool ChildProcess::running() { return pid_ > 0 && !wait(std::chrono::milliseconds(0)); }

void ChildProcess::stop() {
  if (pid_ > 0 && !status_) {
    ::kill(pid_, SIGTERM);
    if (!wait(std::chrono::seconds(2))) {
      ::kill(pid_, SIGKILL);
      int status = 0;
      ::waitpid(pid_, &status, 0);
      status_ = decode(status);
    }
  }
  // The system may reuse a reaped pid, so it must not be signalled again.
  pid_ = -1;
  for (const std::string& p : {out_path_, err_path_}) {
    if (!p.empty()) ::unlink(p.c_str());
  }
  out_path_.clear();
  err_path_.clear();
}

std::string ChildProcess::output() const { return read_all(out_path_); }
std::string ChildProcess::errors() const { return read_all(err_path_); }

RunResult run_program(const std::vector<std::string>& argv, std::chrono::milliseconds bound) {
  ChildProcess p;
  RunResult r;
  if (!p.start(argv)) return r;
  // Past the bound, code stays -1 and p's destructor ends the child on return.
  const std::optional<int> code = p.wait(bound);
  r.out = p.output();
  r.err = p.errors();
  if (code) r.code = *code;
  return r;
}

}  // namespace rz::setup::testing
