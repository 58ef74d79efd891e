/*
 * Builds a tool's path under RZ_BIN_DIR, runs it through the shared test support and folds every
 * negative exit code into -1.
 */
#include "tests/reliability/tool_run.h"

#include "tests/support/child_process.h"

namespace rz::reliability {

ToolResult run_tool(const std::string& program, const std::vector<std::string>& args, const std::string& in,
                    const std::map<std::string, std::string>& extra_env, std::chrono::milliseconds bound) {
  std::vector<std::string> argv = {std::string(RZ_BIN_DIR) + "/" + program};
  argv.insert(argv.end(), args.begin(), args.end());
  const rz::testing::RunResult r = rz::testing::run_program(argv, bound, extra_env, in);
  // Output captured before the end is kept; only an empty err gets the note.
  if (r.code < 0) {
    return {-1, r.out, r.err.empty() ? "(killed after the bound, or by a signal)" : r.err};
  }
  return {r.code, r.out, r.err};
}

}  // namespace rz::reliability
