#pragma once
// Base of the applet's end-to-end tests: a fresh device with the applet and
// librzapi in \Windows, the card emulator on virtual time, and the applet
// run by a host program and driven through rzui as a user would.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tests/support/emulator_process.h"
#include "tests/support/child_process.h"
#include "setup/tests/rzui_client.h"
#include "tests/support/temp_device_root.h"

namespace rz::applet::testing {

using namespace std::chrono_literals;
using rz::setup::testing::Json;

inline constexpr char kProfiles[] = "Wireless Profiles";
inline constexpr char kSettings[] = "Profile Settings";

class AppletTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Copies the built applet and librzapi.so into the device's \Windows.
  void install_applet();
  void start_emulator();
  // rz_applet_host with the applet; waits for "Wireless Profiles".
  void start_host(const std::vector<std::string>& extra = {});
  // rzcardd ctl ARGS...: its output.
  std::string card(const std::vector<std::string>& args);

  // Types text into the field as a user does (rzui type: a tap, End, the
  // characters).
  static void type_into(const std::string& w, int id, const std::string& text);
  // The texts of a list box's rows.
  static std::vector<std::string> rows(const std::string& w, int id);
  // The message box a dialog shows: its text, answered with OK.
  std::string answer_box(const std::string& owner);
  // New, name, join network, and (when key is set) encryption on with Key 1.
  void create_profile(const std::string& name, const std::string& join, const std::string& key);
  int row_of(const std::string& name);

  rz::testing::TempDeviceRoot root_;
  rz::testing::EmulatorProcess emulator_;
  rz::testing::ChildProcess host_;
  std::string profiles_;  // the handle of "Wireless Profiles"
};

}  // namespace rz::applet::testing
