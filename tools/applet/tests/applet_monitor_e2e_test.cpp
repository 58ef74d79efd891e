// The applet as the station monitor runs it: opened from the status page's
// menu, a profile for the second network of the default scenario made and
// activated, and the page following the card there.

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/ui/remote.h"
#include "tests/support/scenario_ids.h"
#include "tools/applet/templates.h"
#include "tools/applet/tests/applet_fixture.h"

namespace rz::applet::testing {
namespace {

using namespace rz::testing::scenario;
using namespace rz::setup::testing;
using rz::testing::ChildProcess;

constexpr int kPageNetwork = 1005;        // the status page's network name
constexpr int kEditProfilesMenu = 32780;  // "Edit Wireless Profiles..."

class AppletFromMonitorTest : public AppletTest {
 protected:
  // Starts the monitor and polls every 5 ms, for up to 10 s, until its window exists. The variable
  // is set before the start so that the child can inherit it.
  void start_monitor() {
    ::setenv("RZMON_TICK_DIVISOR", "10", 1);
    ASSERT_TRUE(monitor_.start({RZ_APPLET_MONITOR}));
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (rz::ui::find_window(u"Wireless LAN PC Card") == 0) {
      ASSERT_LT(std::chrono::steady_clock::now(), deadline) << monitor_.errors();
      std::this_thread::sleep_for(5ms);
    }
  }
  // Stops the monitor before the base class stops the emulator that serves its card.
  void TearDown() override {
    monitor_.stop();
    AppletTest::TearDown();
  }

  ChildProcess monitor_;
};

// The monitor opens the applet here, so start_host is not used. The page must show the first
// network before the switch; otherwise the last check could not prove that it changed.
TEST_F(AppletFromMonitorTest, TheStatusPageFollowsTheCardToTheActivatedProfile) {
  ASSERT_NO_FATAL_FAILURE(start_emulator());
  card({"advance", "2000"});
  ASSERT_NO_FATAL_FAILURE(start_monitor());
  ASSERT_EQ(rzui({"tap-tray"}).code, 0);
  const std::optional<std::string> page = wait_for_dialog(monitor_.pid(), 10s);
  ASSERT_TRUE(page);
  EXPECT_TRUE(wait_for_text(*page, kPageNetwork, kNetwork, 10s))
      << control_text(*page, kPageNetwork).value_or("");

  ASSERT_EQ(rzui({"menu", *page, std::to_string(kEditProfilesMenu)}).code, 0);
  const std::optional<std::string> profiles = wait_for_window(kProfiles, 10s);
  ASSERT_TRUE(profiles);
  // start_host normally sets this; without it create_profile and row_of would address an empty
  // handle.
  profiles_ = *profiles;
  for (const Json& w : ui_windows()) {
    // Only the editor's own entry is compared; the other windows may have different owners.
    if (w.value("handle", "") != profiles_) continue;
    EXPECT_EQ(w.value("owner", ""), *page) << "the editor belongs to the page";
  }
  ASSERT_NO_FATAL_FAILURE(create_profile("Harbor", kEncryptedNetwork, "harbr"));
  // The row is looked up after the profile is made, since its position is not known beforehand. A
  // missing row gives -1.
  ASSERT_TRUE(ui_select(profiles_, ids::kProfileList, row_of("Harbor")));
  ASSERT_TRUE(ui_click(profiles_, ids::kActivate));
  ASSERT_TRUE(wait_for_text(profiles_, ids::kStatus, "\"Harbor\" is now active.", 10s));
  ASSERT_TRUE(ui_click(profiles_, rz::ui::kIdCancel));
  // Waits on the handle, so the editor is really gone before the page is checked again.
  ASSERT_TRUE(wait_until_closed(profiles_, 5s));

  // The emulator runs on virtual time, so the test moves its clock forward for the card to reach
  // the new network.
  card({"advance", "2000"});
  EXPECT_TRUE(wait_for_text(*page, kPageNetwork, kEncryptedNetwork, 10s))
      << control_text(*page, kPageNetwork).value_or("");
  EXPECT_TRUE(monitor_.running());
}

}  // namespace
}  // namespace rz::applet::testing
