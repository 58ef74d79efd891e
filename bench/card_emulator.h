#pragma once
// The card emulator rzcardd serving the current device root in real time,
// started by the benchmark and ended by its pid.

#include <string>
#include <vector>

#include "bench/child_process.h"

namespace rz::bench {

class CardEmulator {
 public:
  // Starts rzcardd (quiet; the default scenario unless one is named) and
  // waits until it serves its sockets (its PID file appears).
  explicit CardEmulator(const std::string& scenario = {});
  ~CardEmulator();

  bool ok() const { return ok_; }
  int pid() const { return process_.pid(); }
  // `rzcardd ctl ARGS...`; its exit code.
  int ctl(const std::vector<std::string>& args) const;

 private:
  ChildProcess process_;
  bool ok_ = false;
};

// The scenario file shipped with the sources.
std::string scenario_path(const std::string& file);

}  // namespace rz::bench
