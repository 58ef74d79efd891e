#pragma once
// The card emulator rzcardd for one test, serving the current device root,
// ended by its pid at the end of the scope; its control commands through
// "rzcardd ctl".

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/result.h"
#include "tests/support/child_process.h"

namespace rz::testing {

class EmulatorProcess {
 public:
  // The emulator built with this tree, or an empty path when it is missing.
  static std::filesystem::path binary();
  // A scenario file: an absolute path as it is, else a file of the source
  // tree's scenarios/ folder.
  static std::string scenario_file(const std::string& name);
  // "rzcardd ctl ARGS..." against the emulator of the current device root.
  static RunResult ctl(const std::vector<std::string>& args);

  // Starts it with args and waits until it serves "UIL0:" under root (the
  // child finds root through RZ_ROOT, which TempDeviceRoot exports).
  // An error when it did not start or serve in time.
  rz::Status start(const std::filesystem::path& root, const std::vector<std::string>& args);
  void stop() { child_.stop(); }
  pid_t pid() const { return child_.pid(); }

 private:
  ChildProcess child_;
};

}  // namespace rz::testing
