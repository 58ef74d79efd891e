#pragma once
// Programs the end-to-end tests start: rzmon (kept running and ended by its
// pid) and the tools they drive it with (run to completion, output kept), in
// the form these tests name them: a program and its arguments. The work is
// the shared test support's.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace rz::monitor::testing {

using rz::testing::Env;
using rz::testing::eventually;

std::filesystem::path built_program(const std::string& name);  // in RZ_BIN_DIR

class ChildProcess {
 public:
  // The environment is this process's with extra set on top.
  bool start(const std::filesystem::path& program, const std::vector<std::string>& args, const Env& extra);
  // The exit code once it ended within timeout; nullopt while it runs.
  std::optional<int> wait_exit(std::chrono::milliseconds timeout) { return child_.wait(timeout); }
  bool running() { return child_.running(); }
  // SIGTERM, then SIGKILL when it does not go.
  void stop() { child_.stop(); }
  pid_t pid() const { return child_.pid(); }
  std::string errors() const { return child_.errors(); }

 private:
  rz::testing::ChildProcess child_;
};

struct ToolRun {
  int code = -1;
  std::string out;
};
// Runs a program to its end (bounded by a few seconds) and returns its
// standard output.
ToolRun run_program(const std::filesystem::path& program, const std::vector<std::string>& args,
                    const Env& extra = {});

}  // namespace rz::monitor::testing
