/*
 * Runs the emulator, rzmon and rzui as separate processes and turns rzui's printed listings into
 * strings that tests can compare. A test starts the emulator, then the monitor, and then asks rzui
 * about windows. Nothing is cached: each query runs rzui anew, and the waiting methods repeat a
 * query until it matches or time runs out. Window handles stay text, cut from one listing and
 * passed back as an argument to the next call.
 */
#include "monitor/ui/tests/monitor_e2e_fixture.h"

#include <sstream>

namespace rz::monitor::testing {

void MonitorE2E::StartEmulator(const std::string& scenario, unsigned settle_ms) {
  std::vector<std::string> args = {"--virtual-time", "--quiet"};
  if (!scenario.empty()) {
    args.push_back("--scenario");
    args.push_back(rz::testing::EmulatorProcess::scenario_file(scenario));
  }
  // A failed ASSERT leaves only this helper, not the calling test, which goes on to its own next
  // check.
  const rz::Status started = emulator_.start(root_.path(), args);
  ASSERT_TRUE(started.ok()) << started.message();
  // The emulator's clock is virtual, so real waiting would not let the card associate. With
  // settle_ms 0 the clock is not advanced here.
  if (settle_ms) {
    ASSERT_TRUE(Ctl({"advance", std::to_string(settle_ms)}));
  }
}

bool MonitorE2E::Ctl(const std::vector<std::string>& args) {
  return rz::testing::EmulatorProcess::ctl(args).code == 0;
}

void MonitorE2E::InstallShell() {
  const auto from = std::filesystem::path(RZ_BIN_DIR).parent_path() / "lib" / "aygshell.dll";
  ASSERT_TRUE(std::filesystem::exists(from)) << from;
  std::filesystem::create_directories(root_.path() / "Windows");
  // copy_file throws when the target exists, so call this once per test.
  std::filesystem::copy_file(from, root_.path() / "Windows" / "aygshell.dll");
}

Env MonitorE2E::MonitorEnv(const std::string& screen) const {
  // The divisor passed to rzmon is the constant kFastTick is computed from (1500 / 10 = 150 ms).
  // The two must stay tied, or sleeps counted in ticks no longer fit the program.
  return {{"RZ_HEADLESS", "1"}, {"RZ_SCREEN", screen}, {"RZMON_TICK_DIVISOR", std::to_string(kTickDivisor)}};
}

void MonitorE2E::StartMonitor(const std::string& screen, const std::vector<std::string>& args) {
  ASSERT_TRUE(monitor_.start(command("rzmon", args), MonitorEnv(screen)));
}

RunResult MonitorE2E::Rzui(const std::vector<std::string>& args) {
  return run_program(command("rzui", args), std::chrono::seconds(10), {{"RZ_HEADLESS", "1"}});
}

std::string MonitorE2E::TrayPicture() {
  const RunResult r = Rzui({"tray"});
  const auto open = r.out.find('"');
  // Without an opening quote close becomes npos too, so one check covers both cases.
  const auto close = open == std::string::npos ? open : r.out.find('"', open + 1);
  if (close == std::string::npos) return "";
  return r.out.substr(open + 1, close - open - 1);
}

bool MonitorE2E::WaitForTray(const std::string& label, std::chrono::milliseconds timeout) {
  return eventually([&] { return TrayPicture() == label; }, timeout);
}

std::string MonitorE2E::VisibleDialogs() {
  std::istringstream lines(Rzui({"windows"}).out);
  std::string line, out;
  while (std::getline(lines, line)) {
    if (line.find(" dialog visible") != std::string::npos) out += line + "\n";
  }
  return out;
}

std::string MonitorE2E::WaitForDialog(const std::string& title, std::chrono::milliseconds timeout) {
  std::string handle;
  // The result of the wait is not needed: handle stays empty unless a line matched.
  eventually(
      [&] {
        std::istringstream lines(VisibleDialogs());
        std::string line;
        while (std::getline(lines, line)) {
          // The line must end in the title with its quotes, so a longer title does not match. For
          // "Link Test" the last 9 + 2 = 11 characters are compared; the size check keeps the
          // start position from wrapping below zero.
          if (line.size() >= title.size() + 2 && line.compare(line.size() - title.size() - 2, title.size() + 2,
                                                              "\"" + title + "\"") == 0) {
            handle = line.substr(0, line.find(' '));
            return true;
          }
        }
        return false;
      },
      timeout);
  return handle;
}

std::string MonitorE2E::Text(const std::string& window, int id) {
  std::string out = Rzui({"text", window, std::to_string(id)}).out;
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

bool MonitorE2E::WaitForText(const std::string& window, int id, const std::string& text,
                             std::chrono::milliseconds timeout) {
  return eventually([&] { return Text(window, id) == text; }, timeout);
}

std::string MonitorE2E::Controls(const std::string& window) { return Rzui({"controls", window}).out; }

std::string MonitorE2E::OpenPage() {
  // A failed tap returns at once instead of waiting out the dialog timeout.
  if (Rzui({"tap-tray"}).code != 0) return "";
  return WaitForDialog();
}

}  // namespace rz::monitor::testing
