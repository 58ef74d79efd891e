#pragma once
// Programs a test starts: standard output and error kept, the exit awaited
// with a bound, the process ended by its pid when the test is done with it.

#include <sys/types.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace rz::testing {

// The program of this build named name (in its bin folder).
std::string built_program(std::string_view name);
// That program with its arguments, as a ChildProcess or run_program takes it.
std::vector<std::string> command(std::string_view program, const std::vector<std::string>& args = {});

// Set on top of this process's environment for the child alone.
using Env = std::map<std::string, std::string>;
// This process's environment with extra set on top, as "NAME=VALUE" texts.
std::vector<std::string> environment_with(const Env& extra);

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess() { stop(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // argv[0] is the program's path (a bare name is looked up in PATH); input
  // is its standard input (empty: none).
  // false when it cannot be started.
  bool start(const std::vector<std::string>& argv, const Env& extra = {}, std::string_view input = {});
  pid_t pid() const { return pid_; }

  // The exit code once it exited within the bound (-signal when a signal
  // ended it); nullopt while it runs.
  std::optional<int> wait(std::chrono::milliseconds bound);
  bool running();
  // SIGTERM, then SIGKILL after a moment; reaps it.
  void stop();

  std::string output() const;
  std::string errors() const;

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
  std::string in_path_;
  std::string out_path_;
  std::string err_path_;
};

struct RunResult {
  int code = -1;  // -1 also when it did not end within the bound
  std::string out;
  std::string err;
};
// Runs a program to its end, bounded; a program still running then is ended.
RunResult run_program(const std::vector<std::string>& argv,
                      std::chrono::milliseconds bound = std::chrono::seconds(10), const Env& extra = {},
                      std::string_view input = {});

// Polls pred every few milliseconds until it holds or timeout passes.
template <class Pred>
bool eventually(Pred pred, std::chrono::milliseconds timeout = std::chrono::milliseconds(5000)) {
  const auto end = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (pred()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// The lines of a program's output, without their line ends; a last line
// without one counts too.
std::vector<std::string> split_lines(std::string_view text);

}  // namespace rz::testing
