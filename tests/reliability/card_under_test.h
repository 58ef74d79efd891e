#pragma once
// The card emulator rzcardd as a separate process in the test's device root
// (virtual time), with its control commands, a hard kill, and a restart:
// what the fault matrix does to the driver.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/emulator_process.h"

namespace rz::reliability {

class CardUnderTest {
 public:
  // scenario: a file name in scenarios/, empty for the built-in default.
  // In virtual time unless real_time.
  bool start(const std::filesystem::path& root, const std::string& scenario, std::string* error,
             bool real_time = false);
  void stop() { process_.stop(); }
  // Starts it again as it was started (after a kill).
  bool restart(std::string* error);
  // One control command; false (with the reply in *text) when refused or
  // when no emulator answers.
  bool ctl(const std::vector<std::string>& argv, std::string* text = nullptr) const;
  // SIGKILL to the emulator, as a crash of the driver: nothing is cleaned up.
  bool kill_hard();
  pid_t pid() const;

 private:
  std::filesystem::path root_;
  std::vector<std::string> args_;
  bool real_time_ = false;
  rz::testing::EmulatorProcess process_;
};

}  // namespace rz::reliability
