// The trust boundaries, each with a test: what the device's other users
// cannot reach (device socket, registry file, run/ endpoints), where
// libraries come from, where key characters never appear, texts from the
// air on screen, terminal and in JSON, and the emulator's refusal of
// scenario numbers no value can hold.

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "api/tests/api_fixture.h"
#include "driver/os_type.h"
#include "platform/loader/loader.h"
#include "platform/os/version.h"
#include "tests/reliability/card_under_test.h"
#include "tests/reliability/monitor_under_test.h"
#include "rzapi.h"

namespace rz::reliability {
namespace {

namespace fs = std::filesystem;
using rz::testing::built_program;
using rz::testing::command;
using rz::testing::eventually;
using rz::testing::run_program;

mode_t mode_of(const fs::path& p) {
  struct stat st {};
  return ::lstat(p.c_str(), &st) == 0 ? (st.st_mode & 07777) : 07777;
}

std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool has_control_bytes(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && u != '\n' && u != '\t') || u == 0x7F;
  });
}

class TrustBoundaries : public rz::api::testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    if (rz::testing::EmulatorProcess::binary().empty() || !MonitorUnderTest::available())
      GTEST_SKIP() << "rzcardd, rzmon or rzui is not built";
  }
  void TearDown() override {
    monitor_.stop();
    ApiTest::TearDown();
    card_.stop();
  }
  void StartCard(const std::string& scenario = "", bool real_time = false) {
    std::string error;
    ASSERT_TRUE(card_.start(root_.path(), scenario, &error, real_time)) << error;
  }
  rz::testing::RunResult Rzctl(const std::vector<std::string>& args) {
    return run_program(command("rzctl", args));
  }

  CardUnderTest card_;
  MonitorUnderTest monitor_;
};

TEST_F(TrustBoundaries, OnlyTheDevicesUserReachesTheSocketsRegistryAndEndpoints) {
  StartCard();
  ASSERT_TRUE(monitor_.start());
  ASSERT_TRUE(monitor_.wait_tray(kFiveBars));
  struct Case {
    const char* path;
    mode_t mode;
  };
  constexpr Case kCases[] = {
      {"dev", 0700}, {"run", 0700}, {"registry.db", 0600},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(mode_of(root_ / c.path), c.mode);
  }
  // Behind the private folders every endpoint is private too: no socket
  // in dev/ or run/ and none of the registry's files gives group or others
  // any access.
  int sockets = 0;
  for (const char* dir : {"dev", "run"}) {
    for (const auto& e : fs::directory_iterator(root_ / dir)) {
      if (!e.is_socket()) continue;
      SCOPED_TRACE(e.path().string());
      ++sockets;
      EXPECT_EQ(mode_of(e.path()) & 077, 0u);
    }
  }
  EXPECT_GE(sockets, 3);  // the device, the emulator's control, rzmon's endpoint
  for (const auto& e : fs::directory_iterator(root_.path())) {
    if (e.path().filename().string().rfind("registry.db", 0) != 0) continue;
    SCOPED_TRACE(e.path().string());
    EXPECT_EQ(mode_of(e.path()) & 077, 0u);
  }
}

TEST_F(TrustBoundaries, LibrariesLoadedByNameNeverComeFromTheCurrentFolder) {
  const fs::path library = fs::path(RZ_BIN_DIR).parent_path() / "lib" / "librzapi.so";
  ASSERT_TRUE(fs::exists(library));
  const fs::path cwd = root_ / "elsewhere";
  fs::create_directories(cwd);
  fs::copy_file(library, cwd / "planted.dll");
  const fs::path before = fs::current_path();
  fs::current_path(cwd);
  for (const char16_t* name : {u"planted.dll", u"PLANTED.DLL", u".\\planted.dll", u"./planted.dll"}) {
    SCOPED_TRACE(std::string(name, name + std::char_traits<char16_t>::length(name)));
    rz::loader::Module m = rz::loader::load_library(name);
    EXPECT_EQ(m, nullptr);
    if (m) rz::loader::free_library(m);
  }
  // The same file in the device's \Windows folder is found by its name.
  fs::create_directories(root_ / "Windows");
  fs::copy_file(library, root_ / "Windows" / "planted.dll");
  rz::loader::Module m = rz::loader::load_library(u"planted.dll");
  EXPECT_NE(m, nullptr);
  if (m) rz::loader::free_library(m);
  fs::current_path(before);
}

// A key typed into a profile never shows: not in the trace log, not in
// rzctl's output, not on the status page, and not in the registry in clear.
TEST_F(TrustBoundaries, NoKeyCharactersInTheTraceTheToolsOrTheScreen) {
  StartCard();
  enable_trace();
  rz::os::set_version_override(std::optional<std::string>("3.0"));
  rz::driver::GetOSType(nullptr);
  constexpr char kKey[] = "Qz7#k";  // 5 printable characters: a 40-bit key
  ASSERT_EQ(RZInitializeProfiles(), RZ_SUCCESS);
  std::uint32_t h = 0;
  ASSERT_EQ(RZProfileIns(&h), RZ_SUCCESS);
  ASSERT_EQ(RZCurrentProfileNameSet(u"Keyed", 5), RZ_SUCCESS);
  ASSERT_EQ(RZCurrentProfileEncryptionKeySet(0, RZ_KEYASC, kKey, 5), RZ_SUCCESS);
  ASSERT_EQ(RZCurrentProfileEncryptionEnabledSet(1), RZ_SUCCESS);
  ASSERT_EQ(RZCurrentProfileSet(), RZ_SUCCESS);
  std::uint32_t asc = 0, len = 13;
  char shown[14] = {};
  RZCurrentProfileEncryptionKeyGet(0, &asc, shown, &len);
  rz::os::set_version_override(std::nullopt);
  rz::driver::GetOSType(nullptr);

  const std::string n = std::to_string(h);
  std::vector<std::string> outputs = {read_all(root_ / "rzlog.txt"), read_all(root_ / "registry.db")};
  for (const auto& args : std::vector<std::vector<std::string>>{
           {"profile", "list"}, {"profile", "show", n}, {"profile", "activate", n}, {"status"},
           {"status", "--json"}, {"trace", "show"}}) {
    outputs.push_back(Rzctl(args).out);
  }
  outputs.push_back(read_all(root_ / "rzlog.txt"));  // activation traced too
  ASSERT_TRUE(monitor_.start());
  ASSERT_TRUE(eventually([&] { return !monitor_.tray().empty(); }));
  const std::string page = monitor_.open_page();
  ASSERT_FALSE(page.empty());
  outputs.push_back(monitor_.rzui({"controls", page}).out);
  outputs.push_back(monitor_.rzui({"--json", "controls", page}).out);
  card_.ctl({"status"}, &outputs.emplace_back());
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(outputs[i].find(kKey), std::string::npos);
    EXPECT_EQ(outputs[i].find("517a37236b"), std::string::npos);  // the key as hex digits
  }
  EXPECT_EQ(std::string(shown).find(kKey), std::string::npos) << "the API hands the key back";
}

// An access point whose network and station names carry control bytes, an
// escape sequence and bytes that are not UTF-8.
constexpr char kHostileStation[] =
    R"({"address": "02:52:5a:66:00:01", "ssid": "Ev\u001b[2Jil\u0007\u00ff\u00fe", "channel": 3,
        "name": "Lob\u001b]0;owned\u0007by\r\n", "signal": 230, "noise": 40})";

TEST_F(TrustBoundaries, TextsFromTheAirReachTheTerminalAndJsonOfRzctlSafely) {
  StartCard("empty.json", true);
  ASSERT_TRUE(card_.ctl({"add-station", kHostileStation}));
  ASSERT_TRUE(eventually([&] { return Rzctl({"status"}).out.find("Ev") != std::string::npos; }));
  for (const auto& args : std::vector<std::vector<std::string>>{{"scan", "--names"}, {"status"}}) {
    SCOPED_TRACE(args.front());
    const std::string out = Rzctl(args).out;
    EXPECT_NE(out.find("Ev"), std::string::npos) << out;
    EXPECT_FALSE(has_control_bytes(out)) << out;
  }
  for (const auto& args : std::vector<std::vector<std::string>>{{"scan", "--names", "--json"},
                                                                {"status", "--json"}}) {
    SCOPED_TRACE(args.front());
    const std::string out = Rzctl(args).out;
    EXPECT_FALSE(has_control_bytes(out)) << out;
    EXPECT_TRUE(nlohmann::json::accept(out)) << out;
  }
}

// The status page shows the network's name; the window system keeps it as
// the card gave it, and rzui reads it back to a terminal and as JSON.
TEST_F(TrustBoundaries, TextsFromTheAirOnTheStatusPageReachTheTerminalSafely) {
  StartCard("empty.json");
  ASSERT_TRUE(card_.ctl({"add-station", kHostileStation}));
  ASSERT_TRUE(card_.ctl({"advance", "3000"}));
  ASSERT_TRUE(monitor_.start());
  ASSERT_TRUE(eventually([&] { return monitor_.tray().rfind("rzmon#10", 0) == 0; }));
  const std::string page = monitor_.open_page();
  ASSERT_FALSE(page.empty());
  std::string network;
  EXPECT_TRUE(eventually([&] { return !(network = monitor_.text(page, kNetworkText)).empty(); }));
  const std::string json = monitor_.rzui({"--json", "controls", page}).out;
  EXPECT_TRUE(nlohmann::json::accept(json)) << json;
  EXPECT_FALSE(has_control_bytes(json));
  EXPECT_EQ(monitor_.rzui({"snapshot", page, (root_ / "page.png").string()}).code, 0);
  EXPECT_TRUE(monitor_.running());
  // The escape sequence of the network name must not reach the terminal.
  EXPECT_FALSE(has_control_bytes(network)) << network;
  EXPECT_FALSE(has_control_bytes(monitor_.rzui({"controls", page}).out));
}

// Numbers too large for any value stop the JSON parser with an error of
// its own; the emulator refuses them like any other bad text instead of
// ending.
TEST_F(TrustBoundaries, TheEmulatorRefusesNumbersNoValueCanHold) {
  const fs::path file = root_ / "huge.json";
  std::ofstream(file) << R"({"driver": {"search_ms": 1e999}})";
  const auto run = run_program(command("rzcardd", {"--scenario", file.string()}));
  EXPECT_EQ(run.code, 2);
  StartCard("empty.json");
  std::string reply;
  EXPECT_FALSE(card_.ctl({"add-station", R"({"address": "02:52:5a:66:00:02", "channel": 7e773})"}, &reply));
  EXPECT_NE(reply.find("station"), std::string::npos) << reply;
  EXPECT_TRUE(card_.ctl({"status"})) << "the emulator ended";
}

}  // namespace
}  // namespace rz::reliability
