#pragma once
// Base of the setup library's in-process tests: a fresh device root, a
// headless screen with its endpoint (so rzui can answer the library's
// message boxes), a clock whose waits are recorded, and the built library
// loaded from the device the way the installer loads it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/loader/loader.h"
#include "platform/os/clock.h"
#include "platform/ui/session.h"
#include "setup/setup_hooks.h"
#include "tests/support/temp_device_root.h"

namespace rz::setup::testing {

// A test clock that runs a callback after each wait, with the count so far.
class WaitClock : public rz::os::TestClock {
 public:
  void sleep_ms(std::uint32_t ms) override {
    TestClock::sleep_ms(ms);
    if (on_wait) on_wait(sleeps().size());
  }
  std::function<void(std::size_t)> on_wait;
};

class SetupTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Tells the library of its load, as the installer does.
  void attach();
  // The card's driver is running: "UIL0:" opens.
  void insert_card();
  // A top-level window of this process, the owner of the boxes.
  rz::ui::Hwnd make_window(std::u16string_view title, bool visible);

  rz::testing::TempDeviceRoot root_;
  WaitClock clock_;
  std::unique_ptr<rz::ui::Session> ui_;
  rz::loader::Module module_ = nullptr;
  RzDllMainFn dll_main_ = nullptr;
  RzInstallInitFn install_init_ = nullptr;
  RzInstallExitFn install_exit_ = nullptr;
  RzUninstallInitFn uninstall_init_ = nullptr;
  RzUninstallExitFn uninstall_exit_ = nullptr;

 private:
  bool attached_ = false;
};

}  // namespace rz::setup::testing
