// rzcardd --replay end to end: the recording of a station associated to
// "HomeNet" (home_recording.h), served by the real program, read by rzctl
// and by rzmon's status page through rzui, the way a user sees them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "emulator/control_client.h"
#include "emulator/hostwifi/tests/home_recording.h"
#include "monitor/ui/resources/ids.h"
#include "tests/support/child_process.h"
#include "tests/reliability/monitor_under_test.h"
#include "tests/support/temp_device_root.h"

namespace rz::emu::hostwifi::testing {
namespace {

using rz::testing::built_program;
using rz::testing::ChildProcess;
using rz::testing::command;
using rz::testing::eventually;
using rz::testing::run_program;
namespace page = rz::monitor::page;

// googletest builds a new fixture for each test, so each one gets its own root folder, recording
// and running rzcardd, and a profile added in one test is not seen by another. card_ is declared
// after root_ and so is destroyed first, while the folder its recording lies in still exists.
class ReplayEndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip or a failed ASSERT in SetUp keeps the test body from running, so the bodies can rely
    // on a card that already answers.
    if (!std::filesystem::exists(built_program("rzctl")) ||
        !rz::reliability::MonitorUnderTest::available())
      GTEST_SKIP() << "rzctl, rzmon or rzui is not built";
    const rz::Status saved = write_recording(root_ / "home.jsonl", home_recording());
    ASSERT_TRUE(saved) << saved.message();
    ASSERT_TRUE(card_.start(command("rzcardd", {"--quiet", "--replay", (root_ / "home.jsonl").string()})));
    // A started process is not yet a serving one: without this wait the first rzctl call could
    // come before the card takes requests.
    ASSERT_TRUE(eventually([] {
      return send_control({"time"}, 500).ok();
    }));
  }

  rz::testing::TempDeviceRoot root_;
  ChildProcess card_;
};

TEST_F(ReplayEndToEnd, RzctlStatusShowsTheRecordedLink) {
  const auto run = run_program(command("rzctl", {"status", "--json"}));
  ASSERT_EQ(run.code, 0) << run.out;
  const auto s = nlohmann::json::parse(run.out);
  EXPECT_EQ(s["driver"]["state"], "ready");
  EXPECT_EQ(s["compatibility"]["verdict"], "compatible");
  EXPECT_EQ(s["card"]["mac"], "02-11-22-33-44-55");
  EXPECT_EQ(s["port"]["status"], 4);
  EXPECT_EQ(s["network"], "HomeNet");
  EXPECT_EQ(s["bssid"], "02-aa-bb-cc-00-01");
  EXPECT_EQ(s["channel"], 6);
  EXPECT_EQ(s["encryption"], true);
  EXPECT_EQ(s["quality"]["signal_dbm"], -52);
  EXPECT_EQ(s["quality"]["noise_dbm"], -92);
  // Signal less noise: -52 - (-92) = 40.
  EXPECT_EQ(s["quality"]["quality"], 40);
  EXPECT_TRUE(s["ap_name"].is_null()) << "no access point names without test frames";
}

TEST_F(ReplayEndToEnd, RzctlScanListsTheCachedNetworks) {
  const auto run = run_program(command("rzctl", {"scan", "--json"}));
  ASSERT_EQ(run.code, 0) << run.out;
  const auto scan = nlohmann::json::parse(run.out);
  // Keyed by bssid because two access points share the name HomeNet, on channels 6 and 11. The
  // order of the scan's entries does not matter, and comparing whole maps fails on a missing
  // network as well as on an extra one.
  std::map<std::string, std::pair<std::string, int>> seen;  // bssid: network, channel
  for (const auto& e : scan["entries"]) seen[e["bssid"]] = {e["ssid"], e["channel"]};
  const std::map<std::string, std::pair<std::string, int>> want = {
      {"02-aa-bb-cc-00-01", {"HomeNet", 6}},
      {"02-aa-bb-cc-00-02", {"HomeNet", 11}},
      {"02-5e-00-00-00-07", {"Neighbour", 1}},
      {"02-cf-00-00-00-01", {"Cafe Corner", 6}},
  };
  EXPECT_EQ(seen, want) << run.out;
}

// The driver of a real interface takes no configuration: an activation says
// so instead of reporting the profile active.
TEST_F(ReplayEndToEnd, ActivatingAProfileSaysTheCardKeptItsNetwork) {
  ASSERT_EQ(run_program(command("rzctl", {"profile", "add", "Office"})).code, 0);
  // The profile is called Office but its network OfficeNet; the refusal below has to name the
  // network, not the profile.
  ASSERT_EQ(run_program(command("rzctl", {"profile", "set", "2", "desired-ssid", "OfficeNet"})).code, 0);
  const auto run = run_program(command("rzctl", {"profile", "activate", "2", "--force"}));
  EXPECT_EQ(run.code, 1) << run.out;
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("the card kept the network HomeNet instead of OfficeNet"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("a real interface is read-only"), std::string::npos) << run.err;
}

TEST_F(ReplayEndToEnd, MonitorStatusPageShowsTheRecordedLink) {
  rz::reliability::MonitorUnderTest monitor;
  ASSERT_TRUE(monitor.start());
  // The icon leaves the crossed-out picture once the monitor reads a link.
  ASSERT_TRUE(eventually([&] {
    const std::string t = monitor.tray();
    // An empty reading counts as not ready yet; otherwise it would pass as an icon that is not
    // crossed out.
    return !t.empty() && t != rz::reliability::kCrossed;
  })) << monitor.tray();
  const std::string p = monitor.open_page();
  ASSERT_FALSE(p.empty());
  // The first two fields are waited for, since the page may open before it is filled; the three
  // after them are then read once.
  EXPECT_TRUE(monitor.wait_text(p, page::kNetwork, "HomeNet")) << monitor.text(p, page::kNetwork);
  // The address stands here in brackets; the same recording gives rzctl a null ap_name.
  EXPECT_TRUE(monitor.wait_text(p, page::kAp, "[02-aa-bb-cc-00-01]")) << monitor.text(p, page::kAp);
  EXPECT_EQ(monitor.text(p, page::kChannel), "6");
  EXPECT_EQ(monitor.text(p, page::kConnection), "Excellent");
  EXPECT_EQ(monitor.text(p, page::kEncryption), "On");
  // Written to the build's program folder instead of root_, so the picture outlasts the test's
  // temporary folder.
  const auto png = std::filesystem::path(RZ_BIN_DIR) / "hostwifi_status_page.png";
  EXPECT_EQ(monitor.rzui({"snapshot", png.string()}).code, 0);
  // file_size throws when the file is missing, which googletest also reports as a failure.
  EXPECT_GT(std::filesystem::file_size(png), 0u);
}

}  // namespace
}  // namespace rz::emu::hostwifi::testing
