// The programs against real 802.11: one boot of the test machine
// (scripts/vm/run.sh) runs wifi_scenario.sh there, with rzcardd --wifi on a
// simulated radio, a real wpa_supplicant and two hostapd access points; the
// checks below read what the scenario sent back. The boot happens once for
// all of them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "emulator/hostwifi/host_records.h"
#include "emulator/hostwifi/recording.h"
#include "platform/ui/png.h"
#include "tests/support/child_process.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const fs::path kBuild = fs::path(RZ_BIN_DIR).parent_path();
const fs::path kOut = kBuild / "vm" / "vm_wifi_test";

// The access points of scripts/vm/world, by their radios' addresses.
constexpr char kHiddenBssid[] = "02-00-00-00-00-00";
constexpr char kOpenBssid[] = "02-00-00-00-01-00";

struct MachineRun {
  rz::testing::RunResult script;
  std::map<std::string, int> steps;  // name: exit status
};

std::string file(const std::string& name) {
  std::ifstream in(kOut / "files" / name);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

json json_of(const std::string& step) { return json::parse(file(step + ".out"), nullptr, false); }

class VmWifi : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    run_.emplace();
    // The script kills the machine after its own timeout, well before this one.
    run_->script = rz::testing::run_program(
        {"bash", std::string(RZ_SOURCE_DIR) + "/scripts/vm/run.sh", "--build", kBuild.string(), "--out",
         kOut.string(), "--timeout", "200", std::string(RZ_SOURCE_DIR) + "/tests/vm/wifi_scenario.sh"},
        std::chrono::seconds(260));
    std::ifstream steps(kOut / "steps");
    std::string name;
    for (int code = 0; steps >> name >> code;) run_->steps[name] = code;
  }
  static void TearDownTestSuite() { run_.reset(); }

  // The step's exit status, or -1 when the scenario never ran it.
  static int step(const std::string& name) {
    const auto it = run_->steps.find(name);
    return it == run_->steps.end() ? -1 : it->second;
  }
  std::string step_output(const std::string& name) const {
    return "stdout: " + file(name + ".out") + "\nstderr: " + file(name + ".err");
  }

  static inline std::optional<MachineRun> run_;
};

TEST_F(VmWifi, TheMachineRanTheScenarioToItsEnd) {
  EXPECT_EQ(run_->script.code, 0) << run_->script.err << "\n(console: " << (kOut / "console.log") << ")";
  for (const char* s : {"card", "scan", "activate_wep", "status", "ping", "page_controls", "page_snapshot",
                        "activate_adhoc", "status_adhoc", "ping_adhoc", "card_quit"}) {
    EXPECT_EQ(step(s), 0) << s << "\n" << step_output(s);
  }
}

TEST_F(VmWifi, StatusShowsTheAccessPointsNetwork) {
  const json s = json_of("status");
  ASSERT_TRUE(s.is_object()) << step_output("status");
  EXPECT_EQ(s["port"]["status"], 4);
  EXPECT_EQ(s["network"], "RzHidden");
  EXPECT_EQ(s["bssid"], kHiddenBssid);
  EXPECT_EQ(s["channel"], 6);
  EXPECT_EQ(s["encryption"], true);
  // The simulated radios hear each other at -30 dBm; the noise floor comes
  // from their survey.
  EXPECT_EQ(s["quality"]["signal_dbm"], -30) << s.dump();
  EXPECT_LT(s["quality"]["noise_dbm"].get<int>(), -30) << s.dump();
}

TEST_F(VmWifi, ScanListsBothAccessPoints) {
  const json scan = json_of("scan");
  ASSERT_TRUE(scan.is_object()) << step_output("scan");
  std::set<std::string> access_points;
  std::map<std::string, std::string> named;  // ssid: bssid
  for (const json& e : scan["entries"]) {
    // The ad-hoc peer's network may be up by the time of the scan.
    if (e["type"] != "access point") {
      EXPECT_EQ(e["ssid"], "RzAdhoc") << e.dump();
      continue;
    }
    access_points.insert(e["bssid"]);
    EXPECT_EQ(e["channel"], 6) << e.dump();
    if (!e["ssid"].get<std::string>().empty()) named[e["ssid"]] = e["bssid"];
  }
  EXPECT_EQ(access_points, (std::set<std::string>{kHiddenBssid, kOpenBssid})) << scan.dump();
  EXPECT_EQ(named["RzOpen"], kOpenBssid) << scan.dump();
}

TEST_F(VmWifi, WepProfileConnectsAndCarriesData) {
  EXPECT_EQ(file("activate_wep.out"),
            "profile 2 (Hidden) activated\nconnected to RzHidden (02-00-00-00-00-00, channel 6)\n")
      << step_output("activate_wep");
  EXPECT_NE(file("iw_link.out").find("SSID: RzHidden"), std::string::npos) << step_output("iw_link");
  EXPECT_EQ(step("ping"), 0) << step_output("ping");
  EXPECT_NE(file("ping.out").find(" 0% packet loss"), std::string::npos) << step_output("ping");
}

TEST_F(VmWifi, WrongKeyDoesNotConnect) {
  const int code = step("activate_wrong_key");
  EXPECT_TRUE(code == 3 || code == 4) << code << "\n" << step_output("activate_wrong_key");
  EXPECT_NE(file("activate_wrong_key.err").find("not connected to RzHidden"), std::string::npos)
      << step_output("activate_wrong_key");
  const json s = json_of("status_wrong_key");
  EXPECT_NE(s["port"]["status"], 4) << s.dump();
}

TEST_F(VmWifi, AdHocProfileJoinsOnItsChannel) {
  EXPECT_EQ(file("activate_adhoc.out"), "profile 4 (Adhoc) activated\nconnected to RzAdhoc (peer-to-peer, channel 11)\n")
      << step_output("activate_adhoc");
  const json s = json_of("status_adhoc");
  EXPECT_EQ(s["port"]["status"], 3) << s.dump();
  EXPECT_EQ(s["network"], "RzAdhoc") << s.dump();
  EXPECT_EQ(s["channel"], 11) << s.dump();
  const std::string info = file("iw_adhoc.out");
  EXPECT_NE(info.find("type IBSS"), std::string::npos) << info;
  EXPECT_NE(info.find("channel 11 (2462 MHz)"), std::string::npos) << info;
  EXPECT_EQ(step("ping_adhoc"), 0) << step_output("ping_adhoc");
}

// Each apply replaced the driver's network block; the user's own network is
// as it was.
TEST_F(VmWifi, ActivationLeavesTheUsersOwnNetworksAlone) {
  std::vector<std::string> rows = rz::testing::split_lines(file("supplicant_networks.out"));
  ASSERT_EQ(rows.size(), 3u) << file("supplicant_networks.out");
  EXPECT_EQ(rows[1], "0\tUsersOwn\tany\t[DISABLED]");
  EXPECT_NE(rows[2].find("\tRzAdhoc\tany\t[CURRENT]"), std::string::npos) << rows[2];
}

// The line rzui controls prints for control ID ("0x... id=ID CLASS STATE
// [BOX] "TEXT""), or "".
std::string control_line(const std::string& listing, int id) {
  for (const std::string& line : rz::testing::split_lines(listing)) {
    if (line.find(" id=" + std::to_string(id) + " ") != std::string::npos) return line;
  }
  return "";
}

TEST_F(VmWifi, StatusPageShowsTheRealNetwork) {
  EXPECT_EQ(file("tray.out").find("\"rzmon#122\""), std::string::npos) << "crossed out: " << file("tray.out");
  const std::string page = file("page_controls.out");
  const struct {
    int id;
    const char* text;
  } kTexts[] = {{1005, "RzHidden"}, {1024, "Excellent"}, {1026, "[02-00-00-00-00-00]"}, {1008, "6"}, {1031, "On"}};
  for (const auto& t : kTexts) {
    const std::string line = control_line(page, t.id);
    EXPECT_NE(line.find(" visible "), std::string::npos) << t.id << "\n" << page;
    EXPECT_TRUE(line.ends_with(std::string(" \"") + t.text + "\"")) << t.id << ": " << line;
  }
  const rz::Result<rz::ui::Bitmap> png = rz::ui::read_png(kOut / "files" / "status_page.png");
  ASSERT_TRUE(png) << png.error().message;
  EXPECT_EQ(png->width(), 240);
  EXPECT_EQ(png->height(), 320);
}

TEST_F(VmWifi, TheSessionsRecordingReadsBack) {
  using namespace rz::emu::hostwifi;
  const auto recording = read_recording(kOut / "files" / "session.jsonl");
  ASSERT_TRUE(recording) << recording.error().message;
  EXPECT_EQ(recording->interface, "wlan2");
  bool linked = false;
  for (const RecordedPoll& poll : recording->polls) {
    const HostLink link = link_of(poll);
    linked = linked || (host_port_status(link) == 4 && link.ssid == "RzHidden");
  }
  EXPECT_TRUE(linked) << "no poll of the recording is associated to RzHidden";
}

}  // namespace
