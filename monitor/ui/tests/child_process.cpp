/*
 * Joins a program path and its arguments into one argument vector and hands it to the shared test
 * support, which either keeps the program running or waits for its end.
 */
#include "monitor/ui/tests/child_process.h"

namespace rz::monitor::testing {
namespace {

std::vector<std::string> command(const std::filesystem::path& program, const std::vector<std::string>& args) {
  // The program's path goes first, as argv[0].
  std::vector<std::string> argv = {program.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

}  // namespace

std::filesystem::path built_program(const std::string& name) { return std::filesystem::path(RZ_BIN_DIR) / name; }

bool ChildProcess::start(const std::filesystem::path& program, const std::vector<std::string>& args,
                         const Env& extra) {
  return child_.start(command(program, args), extra);
}

ToolRun run_program(const std::filesystem::path& program, const std::vector<std::string>& args, const Env& extra) {
  // Ten seconds bound the whole run.
  const rz::testing::RunResult r = rz::testing::run_program(command(program, args), std::chrono::seconds(10), extra);
  return {r.code, r.out};
}

}  // namespace rz::monitor::testing
