#pragma once
// A program that stays up for the whole test and is talked to line by line:
// one request on its standard input, one answer line on its standard output.

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace rz::history {

class PipedProcess {
 public:
  PipedProcess() = default;
  ~PipedProcess() { stop(); }
  PipedProcess(const PipedProcess&) = delete;
  PipedProcess& operator=(const PipedProcess&) = delete;

  bool start(const std::vector<std::string>& argv, const rz::testing::Env& extra = {});
  // The next line it writes, without its line end; nothing when none came
  // within the bound or the program ended.
  std::optional<std::string> read_line(std::chrono::milliseconds bound);
  // Sends line and waits for the answer.
  std::optional<std::string> request(const std::string& line, std::chrono::milliseconds bound);
  bool running();
  pid_t pid() const { return pid_; }
  // Closes its input (it ends by itself), then SIGTERM and SIGKILL by pid.
  void stop();

 private:
  pid_t pid_ = -1;
  int to_child_ = -1;
  int from_child_ = -1;
  std::string pending_;  // read but not yet taken as a line
};

}  // namespace rz::history
