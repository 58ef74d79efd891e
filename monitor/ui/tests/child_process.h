#pragma once
// Programs the end-to-end tests start: rzmon (kept running and ended by its
// pid) and the tools they drive it with (run to completion, output kept).

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace rz::monitor::testing {

using Env = std::map<std::string, std::string>;

std::filesystem::path built_program(const std::string& name);  // in RZ_BIN_DIR

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess() { stop(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The environment is this process's with extra set on top.
  bool start(const std::filesystem::path& program, const std::vector<std::string>& args, const Env& extra);
  // The exit code once it ended within timeout; nullopt while it runs.
  std::optional<int> wait_exit(std::chrono::milliseconds timeout);
  bool running();
  // SIGTERM, then SIGKILL when it does not go.
  void stop();
  pid_t pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  std::optional<int> exit_code_;
};

struct ToolRun {
  int code = -1;
  std::string out;
};
// Runs a program to its end (bounded by a few seconds) and returns its
// standard output.
ToolRun run_program(const std::filesystem::path& program, const std::vector<std::string>& args,
                    const Env& extra = {});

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

}  // namespace rz::monitor::testing
