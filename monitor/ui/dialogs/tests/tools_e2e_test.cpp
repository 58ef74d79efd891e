// The tool dialogs end to end: the card emulator, rzmon on a headless
// screen, and rzui opening each dialog from the status page's menu and
// reading its controls. With RZ_TOOLS_SNAPSHOT_DIR set, the dialogs'
// pictures are written there (docs/tool-*.png come from this).

#include <gtest/gtest.h>

#include <cstdlib>
#include <algorithm>
#include <cctype>
#include <map>

#include "monitor/ui/dialogs/tests/monitor_run.h"
#include "monitor/ui/dialogs/tool_ids.h"
#include "tests/support/scenario_ids.h"
#include "tests/support/temp_device_root.h"

namespace rz::monitor::dialogs::testing {
namespace {

using namespace rz::testing::scenario;
using namespace std::chrono_literals;

constexpr int kVersionInfo = cmd::kVersionInfo;
constexpr int kLinkTest = cmd::kLinkTest;
constexpr int kSiteMonitor = cmd::kSiteMonitor;

// Anything but an array gives an empty list, so a control that was not found shows up as a wrong
// count and not as an exception.
std::vector<std::string> texts(const Json& array) {
  std::vector<std::string> out;
  if (array.is_array())
    for (const Json& t : array) out.push_back(t.get<std::string>());
  return out;
}

// count 0 accepts any length except zero. The characters are taken as unsigned because isdigit is
// undefined for negative values.
bool digits(const std::string& s, std::size_t count = 0) {
  return !s.empty() && (count == 0 || s.size() == count) &&
         std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c); });
}

// prefix, then MAJOR.MINOR (minor_digits 0: any number of digits).
bool version_line(const std::string& line, const std::string& prefix, std::size_t minor_digits) {
  if (line.rfind(prefix, 0) != 0) return false;
  const std::string v = line.substr(prefix.size());
  // Only the first dot splits the text. With two minor digits "2.05" passes, "2.5" is too short,
  // and "2.0.5" fails because "0.5" is not all digits.
  const std::size_t dot = v.find('.');
  return dot != std::string::npos && digits(v.substr(0, dot)) && digits(v.substr(dot + 1), minor_digits);
}

// "02-52-5a-xx-xx-xx" in lower case.
bool scenario_address(const std::string& text) {
  // Six pairs of digits and five dashes make 17 characters; the dashes stand at 2, 5, 8, 11 and
  // 14, where the index modulo 3 is 2.
  if (text.size() != 17 || text.rfind("02-52-5a-", 0) != 0) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (i % 3 == 2 ? c != '-' : !(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f')))
      return false;
  }
  return true;
}

// Gives -1 for a missing control, an empty text or one with anything after the number, such as "12
// dB". Waits for a count of at least 1 thus simply go on, and -1 also fails the signal range of
// -102 to -10.
long number(const Json& c) {
  if (c.is_null()) return -1;
  const std::string t = c.value("text", "");
  char* end = nullptr;
  const long v = std::strtol(t.c_str(), &end, 10);
  return (t.empty() || *end) ? -1 : v;
}

class ToolsEndToEnd : public ::testing::Test {
 protected:
  // Starts everything and opens the tool with the status page's menu;
  // returns the tool's window.
  std::string OpenTool(const std::string& scenario, int command, const std::string& title) {
    // gtest's ASSERT macros need a function that returns void, so failures are recorded here and
    // "" tells the test to stop.
    if (!MonitorRun::available()) {
      ADD_FAILURE() << "rzcardd, rzmon or rzui is not built";
      return "";
    }
    std::string why;
    if (!run_.start(root_.path(), scenario, &why)) {
      ADD_FAILURE() << why;
      return "";
    }
    EXPECT_TRUE(run_.ui_ok({"tap-tray"}, &why)) << why;
    // The empty title takes the topmost dialog, which is the status page as long as no tool has
    // been opened.
    page_ = run_.wait_window("", 3s);
    if (page_.empty()) {
      ADD_FAILURE() << "the status page did not open";
      return "";
    }
    EXPECT_TRUE(run_.ui_ok({"menu", page_, std::to_string(command)}, &why)) << why;
    const std::string tool = run_.wait_window(title, 3s);
    EXPECT_FALSE(tool.empty()) << title << " did not open";
    return tool;
  }
  // Keeps a picture of the window when asked to, else checks that one can
  // be taken.
  void Snapshot(const std::string& window, const std::string& name) {
    const char* dir = std::getenv("RZ_TOOLS_SNAPSHOT_DIR");
    // Without the variable the picture goes to the test's own device root.
    const std::string file = (dir ? std::filesystem::path(dir) : root_.path()) / name;
    std::string why;
    EXPECT_TRUE(run_.ui_ok({"snapshot", window, file}, &why)) << why;
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
  }
  void Close(const std::string& window) {
    std::string why;
    EXPECT_TRUE(run_.ui_ok({"key", window, "close"}, &why)) << why;
  }
  // With 0 ms the window list is queried once, so the window must be gone already when this is
  // called.
  bool Gone(const std::string& title) { return run_.wait_window(title, 0ms).empty(); }

  // Members are destroyed in reverse order, so run_ stops the programs before the device root they
  // use goes away.
  rz::testing::TempDeviceRoot root_;
  MonitorRun run_;
  std::string page_;
};

TEST_F(ToolsEndToEnd, VersionInfoListsTheDriverAndTheCard) {
  const std::string dialog = OpenTool("", kVersionInfo, "Version Info");
  ASSERT_FALSE(dialog.empty());
  const Json controls = run_.wait_controls(
      dialog, [](const Json& c) { return control(c, kVersionList)["items"].size() == 10; }, 3s);
  const std::vector<std::string> lines = texts(control(controls, kVersionList)["items"]);
  // Must stop the test on a wrong count, because the lines below are read by index.
  ASSERT_EQ(lines.size(), 10u) << controls.dump();
  EXPECT_EQ(lines[0], "Wireless LAN Driver (Build 661) Ready");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "Client:   2.12");
  // The label with its three spaces is 15 characters long, so a longer line has a name after it.
  // The manufacturer line is checked in the same way with 16.
  EXPECT_TRUE(lines[3].rfind("Driver Name:   ", 0) == 0 && lines[3].size() > 15) << lines[3];
  EXPECT_TRUE(version_line(lines[4], "Driver Version:   ", 2)) << lines[4];
  EXPECT_TRUE(version_line(lines[5], "Primary Firmware Version:   ", 0)) << lines[5];
  EXPECT_TRUE(version_line(lines[6], "Station Firmware Version:   ", 0)) << lines[6];
  EXPECT_TRUE(lines[7].rfind("Manufacturer:   ", 0) == 0 && lines[7].size() > 16) << lines[7];
  EXPECT_EQ(lines[8], "Encryption:   WEP 128 bit");
  EXPECT_EQ(lines[9], "Rates:   1, 2, 5.5, 11  Mbit/s");
  Snapshot(dialog, "tool-version.png");
  Close(dialog);
  // The status page under the tool must still answer after the tool was closed.
  EXPECT_TRUE(run_.wait_controls(page_, [](const Json&) { return true; }, 1s).is_array());
  EXPECT_TRUE(Gone("Version Info"));
}

TEST_F(ToolsEndToEnd, LinkTestFindsPartnersAndCountsTheirAnswers) {
  const std::string dialog = OpenTool("link_test.json", kLinkTest, "Link Test");
  ASSERT_FALSE(dialog.empty());
  // The first station to answer is chosen; its answers are counted.
  Json controls = run_.wait_controls(dialog, [](const Json& c) { return number(control(c, link::kTotal)) >= 1; }, 5s);
  ASSERT_GE(number(control(controls, link::kTotal)), 1) << controls.dump();
  // Kept as the base for the next wait, which needs a higher count to prove that answers still
  // come in.
  const long total = number(control(controls, link::kTotal));
  EXPECT_EQ(control(controls, link::kPartnerList)["selection"], 0);
  EXPECT_TRUE(scenario_address(control(controls, link::kPartnerMac).value("text", ""))) << controls.dump();
  const long signal = number(control(controls, link::kStationSignal));
  EXPECT_TRUE(signal >= -102 && signal <= -10) << signal;

  // The counters move, and the other stations that answer join the list.
  controls = run_.wait_controls(dialog, [&](const Json& c) {
    // Both conditions must hold in the same reply. After a timeout the last controls come back
    // anyway, so the checks below repeat them.
    return number(control(c, link::kTotal)) > total && control(c, link::kPartnerList)["items"].size() >= 3;
  }, 5s);
  EXPECT_GT(number(control(controls, link::kTotal)), total) << controls.dump();
  const std::vector<std::string> names = texts(control(controls, link::kPartnerList)["items"]);
  EXPECT_GE(names.size(), 3u) << controls.dump();
  // Compares the names byte by byte; equal neighbours are allowed.
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  Snapshot(dialog, "tool-linktest.png");
  Close(dialog);
  EXPECT_TRUE(Gone("Link Test"));
}

TEST_F(ToolsEndToEnd, SiteMonitorListsNetworksAndTheAccessPointsOfOne) {
  const std::string dialog = OpenTool("site_monitor.json", kSiteMonitor, "Site Monitor");
  ASSERT_FALSE(dialog.empty());
  auto network_rows = [](const Json& c) {
    std::map<std::string, std::string> rows;
    const Json list = control(c, kSiteList);
    for (const Json& r : list["rows"]) rows[r[0].get<std::string>()] = r.size() > 1 ? r[1].get<std::string>() : "";
    return rows;
  };
  const Json controls = run_.wait_controls(dialog, [&](const Json& c) {
    auto rows = network_rows(c);
    return rows.count(kNetwork) && rows.count(kEncryptedNetwork) && rows.count(kPeerNetwork);
  }, 5s);
  auto rows = network_rows(controls);
  EXPECT_EQ(rows[kNetwork], "Infrastructure") << controls.dump();
  EXPECT_EQ(rows[kEncryptedNetwork], "Infrastructure");
  EXPECT_EQ(rows[kPeerNetwork], "Peer to Peer");

  // "&Open" before a row was tapped opens nothing.
  std::string why;
  EXPECT_TRUE(run_.ui_ok({"click", dialog, std::to_string(kSiteOpen)}, &why)) << why;
  EXPECT_TRUE(Gone(kNetwork));
  Snapshot(dialog, "tool-sitemonitor.png");

  int row = 0;
  const Json networks = control(controls, kSiteList);
  for (const Json& r : networks["rows"]) {
    if (r[0] == kNetwork) break;
    ++row;
  }
  EXPECT_TRUE(run_.ui_ok({"dblclick", dialog, std::to_string(kSiteList), std::to_string(row)}, &why)) << why;
  const std::string detail = run_.wait_window(kNetwork, 3s);
  ASSERT_FALSE(detail.empty());
  const Json aps = run_.wait_controls(detail, [](const Json& c) { return control(c, kSiteList)["rows"].size() == 2; }, 4s);
  const Json ap_rows = control(aps, kSiteList)["rows"];
  ASSERT_EQ(ap_rows.size(), 2u) << aps.dump();
  EXPECT_EQ(ap_rows[0][0], kLobby.dashes);
  EXPECT_EQ(ap_rows[1][0], kLab.dashes);
  for (const Json& r : ap_rows) {
    ASSERT_EQ(r.size(), 5u);
    const long snr = std::stol(r[1].get<std::string>());
    const long s = std::stol(r[2].get<std::string>());
    const long n = std::stol(r[3].get<std::string>());
    EXPECT_EQ(snr, s - n);
    EXPECT_TRUE(s >= -102 && s <= -10);
  }
  EXPECT_EQ(ap_rows[0][4], "1");
  EXPECT_EQ(ap_rows[1][4], "6");
  Snapshot(detail, "tool-sitemonitor-aps.png");
  Close(detail);
  EXPECT_FALSE(run_.wait_window("Site Monitor", 1s).empty());
  Close(dialog);
  EXPECT_TRUE(Gone("Site Monitor"));
}

}  // namespace
}  // namespace rz::monitor::dialogs::testing
