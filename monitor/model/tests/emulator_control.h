#pragma once
// The card emulator for one test: started in the test's device root (with
// virtual time, so its radio only moves when told) and ended by its pid;
// its control commands run through "rzcardd ctl".

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/emulator_process.h"

namespace rz::model::testing {

class Emulator {
 public:
  static bool available() { return !rz::testing::EmulatorProcess::binary().empty(); }

  // Starts with a scenario file: an absolute path, or a name in the source
  // tree's scenarios/ folder (empty: the built-in default). false with
  // *error set.
  bool start(const std::filesystem::path& root, const std::string& scenario, std::string* error);
  void stop() { process_.stop(); }

  // Runs "rzcardd ctl ARGS..."; true when it exited with 0.
  bool ctl(const std::vector<std::string>& args) const;
  // Moves the emulator's virtual time.
  bool advance(unsigned ms) const { return ctl({"advance", std::to_string(ms)}); }

 private:
  rz::testing::EmulatorProcess process_;
};

}  // namespace rz::model::testing
