// rzmon over its whole life: every dialog opened and closed, then the Exit
// command (in the sanitizer build LeakSanitizer checks the exit, so a leak
// fails the run); and a soak in which the driver and the access points
// come and go in emulated time while the tray picture must follow the
// emulator's state and the program's memory must stay flat.
//
// RZ_SOAK_CYCLES sets the soak's length (default 6 cycles of 35 emulated
// seconds; scripts/soak.sh runs 52, about 30 emulated minutes in about a
// minute of real time). With RZ_SOAK_REAL_TIME=1 the emulator runs in real
// time and each cycle takes its 35 s for real (scripts/soak.sh runs 26 such
// cycles, about 15 minutes, after the emulated soak).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/reliability/card_under_test.h"
#include "tests/reliability/monitor_under_test.h"
#include "tests/support/scenario_ids.h"
#include "tests/support/temp_device_root.h"

namespace rz::reliability {
namespace {

using namespace rz::testing::scenario;
using namespace std::chrono_literals;
using rz::testing::eventually;

constexpr int kVersionInfo = 32776;
constexpr int kExit = 32777;
constexpr int kLinkTest = 40009;
constexpr int kSiteMonitor = 40010;

bool real_time_soak() {
  const char* env = std::getenv("RZ_SOAK_REAL_TIME");
  return env != nullptr && std::string(env) == "1";
}

long rss_kb(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

class MonitorLife : public ::testing::Test {
 protected:
  void SetUp() override {
    if (rz::testing::EmulatorProcess::binary().empty() || !MonitorUnderTest::available())
      GTEST_SKIP() << "rzcardd, rzmon or rzui is not built";
    std::string error;
    ASSERT_TRUE(card_.start(root_.path(), "", &error, real_time_soak())) << error;
    ASSERT_TRUE(monitor_.start());
    // In real time the card takes its scan and association for real.
    ASSERT_TRUE(monitor_.wait_tray(kFiveBars, real_time_soak() ? 60s : 5s));
  }
  void TearDown() override {
    monitor_.stop();
    card_.stop();
  }
  // The title's window among the visible dialogs, waiting for it.
  std::string wait_window(const std::string& title) {
    std::string handle;
    eventually([&] {
      const std::string out = monitor_.rzui({"windows"}).out;
      const auto at = out.find("\"" + title + "\"");
      if (at == std::string::npos) return false;
      const auto line = out.rfind('\n', at);
      handle = out.substr(line == std::string::npos ? 0 : line + 1);
      handle = handle.substr(0, handle.find(' '));
      return true;
    }, 3s);
    return handle;
  }

  rz::testing::TempDeviceRoot root_;
  CardUnderTest card_;
  MonitorUnderTest monitor_;
};

TEST_F(MonitorLife, EveryDialogOpensAndClosesAndTheProgramExitsCleanly) {
  const std::string page = monitor_.open_page();
  ASSERT_FALSE(page.empty());
  struct Tool {
    int command;
    const char* title;
  };
  constexpr Tool kTools[] = {{kVersionInfo, "Version Info"}, {kLinkTest, "Link Test"}, {kSiteMonitor, "Site Monitor"}};
  for (int round = 0; round < 2; ++round) {
    for (const Tool& t : kTools) {
      SCOPED_TRACE(t.title);
      ASSERT_EQ(monitor_.rzui({"menu", page, std::to_string(t.command)}).code, 0);
      const std::string dialog = wait_window(t.title);
      ASSERT_FALSE(dialog.empty());
      ASSERT_TRUE(card_.ctl({"advance", "500"}));
      std::this_thread::sleep_for(200ms);  // a tick or two with the dialog open
      ASSERT_EQ(monitor_.rzui({"key", dialog, "close"}).code, 0);
      EXPECT_TRUE(eventually([&] { return monitor_.rzui({"windows"}).out.find(t.title) == std::string::npos; }));
    }
  }
  ASSERT_EQ(monitor_.rzui({"menu", page, std::to_string(kExit)}).code, 0);
  const auto code = monitor_.wait(5s);
  ASSERT_TRUE(code) << "rzmon did not exit";
  EXPECT_EQ(*code, 0) << "a sanitizer (leaks, in the sanitizer build) or a fault at exit";
}

bool bars(const std::string& tray) { return tray >= "rzmon#105" && tray <= "rzmon#109"; }
bool searching(const std::string& tray) { return tray >= "rzmon#110" && tray <= "rzmon#114"; }

TEST_F(MonitorLife, SoakWithTheDriverAndAccessPointsComingAndGoing) {
  const char* env = std::getenv("RZ_SOAK_CYCLES");
  const int cycles = env ? std::atoi(env) : 6;
  const std::string lobby = R"({"address": "02:52:5a:10:00:01", "ssid": "RZNET", "channel": 1, "name": "Lobby", "signal": 104, "noise": 54})";
  const std::string lab = R"({"address": "02:52:5a:10:00:02", "ssid": "RZNET", "channel": 6, "name": "Lab", "signal": 88, "noise": 55})";
  const std::string page = monitor_.open_page();
  ASSERT_FALSE(page.empty());
  long first_rss = 0;
  std::uint64_t emulated_ms = 3000;
  int mismatches = 0;
  auto expect_state = [&](bool (*shows)(const std::string&), const char* what) {
    const bool ok = eventually([&] { return shows(monitor_.tray()); }, 4s);
    mismatches += !ok;
    EXPECT_TRUE(ok) << what << ": " << monitor_.tray();
  };
  const bool real_time = real_time_soak();
  const auto started = std::chrono::steady_clock::now();
  auto advance = [&](unsigned ms) {
    if (real_time) {
      std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    } else {
      ASSERT_TRUE(card_.ctl({"advance", std::to_string(ms)}));
    }
    emulated_ms += ms;
  };
  for (int c = 0; c < cycles; ++c) {
    SCOPED_TRACE(c);
    advance(20000);
    expect_state(&bars, "connected");
    ASSERT_TRUE(card_.ctl({"unload"}));
    expect_state([](const std::string& t) { return t == kCrossed; }, "driver unloaded");
    ASSERT_TRUE(card_.ctl({"load"}));
    advance(3000);
    expect_state(&bars, "driver back");
    ASSERT_TRUE(card_.ctl({"remove-station", kLobby.colons}));
    ASSERT_TRUE(card_.ctl({"remove-station", kLab.colons}));
    advance(4000);
    expect_state(&searching, "access points gone");
    ASSERT_TRUE(card_.ctl({"add-station", lobby}));
    ASSERT_TRUE(card_.ctl({"add-station", lab}));
    advance(8000);
    expect_state(&bars, "access points back");
    ASSERT_TRUE(monitor_.running());
    if (c == 0) first_rss = rss_kb(monitor_.pid());
  }
  const long last_rss = rss_kb(monitor_.pid());
  const auto wall_s = std::chrono::duration_cast<std::chrono::seconds>(
                          std::chrono::steady_clock::now() - started)
                          .count();
  std::printf("soak-figures: %s, cycles %d, emulated %llu s, real %lld s, rss after first cycle "
              "%ld kB, at end %ld kB, growth %ld kB, state mismatches %d\n",
              real_time ? "real time" : "emulated time", cycles,
              static_cast<unsigned long long>(emulated_ms / 1000), static_cast<long long>(wall_s),
              first_rss, last_rss, last_rss - first_rss, mismatches);
  // Flat: what the first cycle set up is all there is. In the sanitizer
  // build freed memory waits in the sanitizer's quarantine, so the resident
  // size grows by design there; leaks are its leak checker's business.
#ifndef __SANITIZE_ADDRESS__
  EXPECT_LE(last_rss - first_rss, 1024);
#endif
}

}  // namespace
}  // namespace rz::reliability
