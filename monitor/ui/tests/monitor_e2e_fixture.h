#pragma once
// rzmon against the card emulator in a fresh device root, driven the way a
// user or a script would: the emulator's control commands ("rzcardd ctl")
// and the window automation client (rzui). The emulator runs in virtual
// time; rzmon runs its ticks ten times faster than on the device, so a fast
// tick is 150 ms.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/emulator_process.h"
#include "tests/support/temp_device_root.h"

namespace rz::monitor::testing {

using rz::testing::built_program;
using rz::testing::ChildProcess;
using rz::testing::command;
using rz::testing::Env;
using rz::testing::eventually;
using rz::testing::RunResult;
using rz::testing::run_program;

inline constexpr int kTickDivisor = 10;
inline constexpr std::chrono::milliseconds kFastTick{1500 / kTickDivisor};

class MonitorE2E : public ::testing::Test {
 protected:
  void SetUp() override {
    if (rz::testing::EmulatorProcess::binary().empty() || !std::filesystem::exists(built_program("rzmon")) ||
        !std::filesystem::exists(built_program("rzui"))) {
      GTEST_SKIP() << "rzcardd, rzmon or rzui is not built";
    }
  }
  void TearDown() override {
    monitor_.stop();
    emulator_.stop();
  }

  // The emulator (scenario: a name in scenarios/, empty for the built-in
  // default), with its time moved far enough for the card to associate.
  void StartEmulator(const std::string& scenario = "", unsigned settle_ms = 3000);
  bool Ctl(const std::vector<std::string>& args);
  // Puts the shell library into the device's \Windows folder.
  void InstallShell();

  // rzmon with RZ_SCREEN = screen.
  void StartMonitor(const std::string& screen = "240x320", const std::vector<std::string>& args = {});
  Env MonitorEnv(const std::string& screen) const;

  RunResult Rzui(const std::vector<std::string>& args);
  // The label of the tray picture ("rzmon#105"); empty when none.
  std::string TrayPicture();
  bool WaitForTray(const std::string& label, std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
  // The visible dialog's handle as rzui prints it, waiting for it; empty
  // when none appears.
  std::string WaitForDialog(const std::string& title = "", std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
  std::string VisibleDialogs();
  std::string Text(const std::string& window, int id);
  bool WaitForText(const std::string& window, int id, const std::string& text,
                   std::chrono::milliseconds timeout = std::chrono::milliseconds(5000));
  // The controls listing of a window (rzui controls).
  std::string Controls(const std::string& window);
  // Opens the status page by tapping the icon; returns its handle.
  std::string OpenPage();

  rz::testing::TempDeviceRoot root_;
  rz::testing::EmulatorProcess emulator_;
  ChildProcess monitor_;
};

}  // namespace rz::monitor::testing
