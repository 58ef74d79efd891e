#pragma once
// A tool of the build run to its end with a bound: its exit code, standard
// output and standard error, for tests that check the one error line a bad
// input gets. The work is the shared test support's.

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace rz::reliability {

struct ToolResult {
  int code = -1;  // -1: killed after the bound, or ended by a signal
  std::string out, err;
};

// Runs RZ_BIN_DIR/program with args; standard input from in. extra_env is
// set on top of this process's environment. A run that takes longer than
// bound is killed (never a hang).
ToolResult run_tool(const std::string& program, const std::vector<std::string>& args,
                    const std::string& in = "", const std::map<std::string, std::string>& extra_env = {},
                    std::chrono::milliseconds bound = std::chrono::seconds(10));

}  // namespace rz::reliability
