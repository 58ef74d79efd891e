/*
 * Starts a child process with a file as its standard input and two more for its output and errors,
 * then polls for its exit and reads those files back. With files in place of pipes, a child that
 * writes much cannot block on a full pipe, and its output can be read while it runs. pid_ holds
 * the state: above zero while the child must still be reaped, -1 after a failed start or a
 * finished wait.
 */
#include "tools/rzctl/tests/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace rzctl::testing {
namespace {

constexpr auto kPoll = std::chrono::milliseconds(2);

std::string read_all(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The counter moves on with each file, not each run: the first run gets run-0.in, run-1.out and
// run-2.err.
std::filesystem::path scratch_file(const std::filesystem::path& dir, const char* what) {
  static std::atomic<int> counter{0};
  return dir / ("run-" + std::to_string(counter++) + "." + what);
}

}  // namespace

ProgramRun::ProgramRun(const std::string& program, const std::vector<std::string>& args,
                       const std::string& input, const std::filesystem::path& scratch)
    : in_(scratch_file(scratch, "in")), out_(scratch_file(scratch, "out")),
      err_(scratch_file(scratch, "err")) {
  std::ofstream(in_, std::ios::binary) << input;
  const std::string path = std::string(RZ_BIN_DIR) + "/" + program;
  std::vector<std::string> text = {path};
  text.insert(text.end(), args.begin(), args.end());
  // These pointers lead into the strings of text, which must stay unchanged until the spawn.
  std::vector<char*> argv;
  for (auto& a : text) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t files;
  ::posix_spawn_file_actions_init(&files);
  ::posix_spawn_file_actions_addopen(&files, 0, in_.c_str(), O_RDONLY, 0);
  ::posix_spawn_file_actions_addopen(&files, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ::posix_spawn_file_actions_addopen(&files, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (::posix_spawn(&pid_, path.c_str(), &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
  ::posix_spawn_file_actions_destroy(&files);
}

ProgramRun::~ProgramRun() {
  // A zero timeout reaps a child that has exited and kills one still running.
  if (pid_ > 0) wait(std::chrono::milliseconds(0));
}

std::string ProgramRun::output() const { return read_all(out_); }

RunResult ProgramRun::wait(std::chrono::milliseconds timeout) {
  RunResult r;
  if (pid_ <= 0) return r;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  pid_t done = 0;
  while ((done = ::waitpid(pid_, &status, WNOHANG)) == 0 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(kPoll);
  }
  // Zero means still running at the deadline; code then keeps its -1.
  if (done == 0) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, &status, 0);
  } else if (done == pid_ && WIFEXITED(status)) {
    r.code = WEXITSTATUS(status);
  }
  // A reaped pid may be reused, so it is forgotten. A second wait returns an empty result.
  pid_ = -1;
  r.out = read_all(out_);
  r.err = read_all(err_);
  return r;
}

RunResult run_program(const std::string& program, const std::vector<std::string>& args,
                      const std::string& input, const std::filesystem::path& scratch) {
  ProgramRun run(program, args, input, scratch);
  return run.wait();
}

}  // namespace rzctl::testing
