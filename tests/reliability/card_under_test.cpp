/*
 * Runs the card emulator as a child process and steers it by control commands; start() keeps the
 * root and arguments so that restart() can launch the same card again after kill_hard().
 */
#include "tests/reliability/card_under_test.h"

#include <signal.h>
#include <sys/wait.h>

#include <fstream>

#include "emulator/control_client.h"

namespace rz::reliability {

bool CardUnderTest::start(const std::filesystem::path& root, const std::string& scenario,
                          std::string* error, bool real_time) {
  root_ = root;
  real_time_ = real_time;
  args_ = {"--quiet"};
  if (!real_time) args_.push_back("--virtual-time");
  if (!scenario.empty()) {
    args_.push_back("--scenario");
    args_.push_back(rz::testing::EmulatorProcess::scenario_file(scenario));
  }
  return restart(error);
}

// error must not be null. In virtual time it also receives the reply to a successful advance, so
// only the return value tells failure.
bool CardUnderTest::restart(std::string* error) {
  if (const rz::Status started = process_.start(root_, args_); !started) {
    *error = started.message();
    return false;
  }
  // Far enough for the card to join its network.
  return real_time_ || ctl({"advance", "3000"}, error);
}

bool CardUnderTest::ctl(const std::vector<std::string>& argv, std::string* text) const {
  const auto reply = rz::emu::send_control(argv, 3000);
  if (text) *text = reply ? reply->text : reply.message();
  return reply && reply->ok;
}

pid_t CardUnderTest::pid() const {
  std::ifstream in(root_ / "run" / "rzcardd.pid");
  // Stays -1 when the file cannot be opened, becomes 0 on text such as "abc"; kill_hard() refuses
  // both, since kill() would then signal many processes.
  pid_t pid = -1;
  in >> pid;
  return pid;
}

bool CardUnderTest::kill_hard() {
  const pid_t p = pid();
  if (p <= 0 || ::kill(p, SIGKILL) != 0) return false;
  // The process object reaps it when it stops.
  process_.stop();
  return true;
}

}  // namespace rz::reliability
