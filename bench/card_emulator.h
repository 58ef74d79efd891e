#pragma once
// The card emulator rzcardd serving the current device root in real time,
// started by the benchmark and ended by its pid.

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/support/emulator_process.h"

namespace rz::bench {

class CardEmulator {
 public:
  // Starts rzcardd (quiet; the default scenario unless one is named) and
  // waits until it serves the card's device.
  explicit CardEmulator(const std::string& scenario = {});

  bool ok() const { return ok_; }
  pid_t pid() const { return process_.pid(); }
  // `rzcardd ctl ARGS...`; its exit code.
  int ctl(const std::vector<std::string>& args) const;

 private:
  rz::testing::EmulatorProcess process_;
  bool ok_ = false;
};

}  // namespace rz::bench
