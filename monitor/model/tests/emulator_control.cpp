/*
 * Starts the card emulator with virtual time and sends it control commands, each as a separate
 * short-lived client process. A command blocks until its client has exited, so a test can rely on
 * its effect before going on.
 */
#include "monitor/model/tests/emulator_control.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace rz::model::testing {

bool Emulator::start(const std::filesystem::path& root, const std::string& scenario,
                     std::string* error) {
  std::vector<std::string> args = {"--virtual-time", "--quiet"};
  if (!scenario.empty()) {
    args.push_back("--scenario");
    const std::filesystem::path file(scenario);
    // A relative scenario name is resolved against the source tree, so the test's working
    // directory does not matter.
    args.push_back(file.is_absolute() ? scenario
                                      : (std::filesystem::path(RZ_SOURCE_DIR) / "scenarios" / file).string());
  }
  return process_.start(root, args, error);
}

bool Emulator::ctl(const std::vector<std::string>& args) const {
  const auto bin = rz::driver::testing::EmulatorProcess::binary();
  std::vector<std::string> text = {bin.string(), "ctl"};
  text.insert(text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of text, so text must not change or go away before the spawn.
  for (auto& a : text) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The client's replies are not needed here; keep the test output clean.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, bin.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  // A client ended by a signal counts as failure, as does a non-zero exit code.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace rz::model::testing
