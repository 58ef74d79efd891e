#pragma once
// Runs a program of this build for a test: standard input from a text,
// standard output and error into files of the test's device root, ended by
// its pid if it outlives its time.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace rzctl::testing {

struct RunResult {
  int code = -1;  // the exit code; -1 when it did not exit by itself
  std::string out;
  std::string err;
};

class ProgramRun {
 public:
  // Starts program (a file of RZ_BIN_DIR) with args; scratch is the folder
  // for the three files.
  ProgramRun(const std::string& program, const std::vector<std::string>& args,
             const std::string& input, const std::filesystem::path& scratch);
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }
  // What it has written so far.
  std::string output() const;
  // Waits until it exits (ended with SIGKILL after timeout).
  RunResult wait(std::chrono::milliseconds timeout = std::chrono::seconds(10));

 private:
  pid_t pid_ = -1;
  std::filesystem::path in_, out_, err_;
};

// Runs to the end.
RunResult run_program(const std::string& program, const std::vector<std::string>& args,
                      const std::string& input, const std::filesystem::path& scratch);

}  // namespace rzctl::testing
