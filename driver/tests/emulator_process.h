#pragma once
// Starts the card emulator rzcardd for one test in the current device root
// and ends it (by its pid) at the end of the scope.

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace rz::driver::testing {

class EmulatorProcess {
 public:
  // The emulator built with this tree, or an empty path when it is missing.
  static std::filesystem::path binary();

  EmulatorProcess() = default;
  ~EmulatorProcess();
  EmulatorProcess(const EmulatorProcess&) = delete;
  EmulatorProcess& operator=(const EmulatorProcess&) = delete;

  // Starts it with args and waits until it serves "UIL0:" under root.
  // false with *error set when it did not start or serve in time.
  bool start(const std::filesystem::path& root, const std::vector<std::string>& args,
             std::string* error);
  void stop();

 private:
  pid_t pid_ = -1;
};

}  // namespace rz::driver::testing
