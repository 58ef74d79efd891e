#pragma once
// The station monitor for one end-to-end test: the card emulator in real
// time with a scenario, rzmon on a headless screen in the test's device
// root, and rzui to drive it. Both programs are ended by their pids.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/child_process.h"
#include "tests/support/emulator_process.h"

namespace rz::monitor::dialogs::testing {

using Json = nlohmann::json;

class MonitorRun {
 public:
  // rzcardd, rzmon and rzui all built.
  static bool available();

  MonitorRun() = default;
  ~MonitorRun() { stop(); }
  MonitorRun(const MonitorRun&) = delete;
  MonitorRun& operator=(const MonitorRun&) = delete;

  // Starts the emulator with the scenario (a file of the source tree's
  // scenarios/ folder, or an absolute path) and rzmon, and waits until the
  // monitor shows its notification icon. false with *error set.
  bool start(const std::filesystem::path& root, const std::string& scenario, std::string* error);
  void stop();

  // "rzui --json ARGS...": the reply, or nullopt with *error set.
  std::optional<Json> ui(const std::vector<std::string>& args, std::string* error) const;
  // The same for commands that print nothing with success; true on exit 0.
  bool ui_ok(const std::vector<std::string>& args, std::string* error) const;

  // The handle of rzmon's topmost visible window with this title (empty: its
  // topmost visible dialog), waiting for it up to timeout; "" when none.
  std::string wait_window(const std::string& title, std::chrono::milliseconds timeout) const;
  // Polls "rzui --json controls W" until done(controls) or the timeout;
  // returns the last controls seen (null when none could be read).
  Json wait_controls(const std::string& window, const std::function<bool(const Json&)>& done,
                     std::chrono::milliseconds timeout) const;

  pid_t monitor_pid() const { return monitor_.pid(); }

 private:
  rz::testing::EmulatorProcess emulator_;
  rz::testing::ChildProcess monitor_;
};

// The control with this id in a "controls" reply (null when none).
Json control(const Json& controls, int id);

}  // namespace rz::monitor::dialogs::testing
