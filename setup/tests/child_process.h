#pragma once
// A program a test starts: its standard output kept, its exit awaited with
// a bound, and the process ended by its pid when the test is done with it.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace rz::setup::testing {

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess() { stop(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // argv[0] is the program's path. Standard output and error go to files
  // read back by output() and errors(). false when it cannot be started.
  bool start(const std::vector<std::string>& argv);
  pid_t pid() const { return pid_; }

  // The exit code once it exited within the bound; nullopt while it runs
  // (or when it was killed by a signal: -signal then).
  std::optional<int> wait(std::chrono::milliseconds bound);
  bool running();
  // SIGTERM, then SIGKILL after a moment; reaps it.
  void stop();

  std::string output() const;
  std::string errors() const;

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
  std::string out_path_;
  std::string err_path_;
};

// Runs a program to its end (bounded); its exit code and standard output.
struct RunResult {
  int code = -1;
  std::string out;
  std::string err;
};
RunResult run_program(const std::vector<std::string>& argv,
                      std::chrono::milliseconds bound = std::chrono::seconds(10));

}  // namespace rz::setup::testing
