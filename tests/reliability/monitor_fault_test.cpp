// The fault matrix with rzmon running beside a program that calls rzapi in
// a loop: the monitor's status page follows each fault ("Driver Not
// Loaded" where the driver is gone), the next good tick recovers the
// picture and the page, neither program crashes or hangs, and the registry
// is as it was.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "api/tests/api_fixture.h"
#include "platform/device/device.h"
#include "platform/registry/reg_text.h"
#include "regaccess/reg_access.h"
#include "tests/reliability/api_loop.h"
#include "tests/reliability/card_under_test.h"
#include "tests/reliability/fault_tally.h"
#include "tests/reliability/monitor_under_test.h"

namespace rz::reliability {
namespace {

using namespace std::chrono_literals;
using Commands = std::vector<std::vector<std::string>>;

struct MonitorFault {
  const char* kind;
  Commands inject;
  bool kill;
  Commands recover;
  const char* page_shows;  // the driver state the page must reach; null: any
};

const MonitorFault kFaults[] = {
    {"card ejected, inserted", {{"eject"}}, false, {{"insert"}, {"advance", "3000"}}, "Driver Not Loaded"},
    {"driver unloaded, loaded", {{"unload"}}, false, {{"load"}, {"advance", "3000"}}, "Driver Not Loaded"},
    {"driver killed mid-call", {{"delay", "100"}}, true, {}, "Driver Not Loaded"},
    {"driver held by another client", {{"unload"}, {"hold"}, {"load"}}, false,
     {{"release"}, {"advance", "3000"}}, nullptr},
    {"every record answering an error status",
     {{"force-status", "0xFD40", "255"}, {"force-status", "0xFD43", "8"}, {"force-status", "0x0825", "8"}},
     false, {{"unforce", "all"}}, nullptr},
    {"records longer than asked", {{"force-length", "0xFD43", "4097"}, {"force-length", "0x0825", "4097"}},
     false, {{"unforce", "all"}}, nullptr},
    {"records shorter than asked", {{"force-length", "0xFD43", "1"}, {"force-length", "0x0825", "1"}},
     false, {{"unforce", "all"}}, nullptr},
    {"replies delayed past the bound", {{"delay", "400"}}, false, {{"delay", "0"}}, nullptr},
    {"replies dropped", {{"drop", "6"}}, false, {}, nullptr},
    {"malformed replies", {{"malformed", "bad-flag", "20"}}, false, {}, nullptr},
};

class MonitorFaultMatrix : public rz::api::testing::ApiTest {
 protected:
  void SetUp() override {
    ApiTest::SetUp();
    if (rz::testing::EmulatorProcess::binary().empty() || !MonitorUnderTest::available())
      GTEST_SKIP() << "rzcardd, rzmon or rzui is not built";
    // The monitor stays when the driver goes (Load/Unload Automatically off).
    rz::regaccess::reg_write_number(rz::reg::kLocalMachine, u"Software\\Wireless LAN\\Driver", u"ZP_LOAD", 0);
    rz::device::set_reply_timeout_ms(150);
    std::string error;
    ASSERT_TRUE(card_.start(root_.path(), "", &error)) << error;
  }
  void TearDown() override {
    loop_.stop();
    monitor_.stop();
    ApiTest::TearDown();
    card_.stop();
    rz::device::clear_reply_timeout_ms();
  }
  static std::string registry_text() {
    std::string text;
    rz::reg::export_text(u"", true, &text);
    return text;
  }

  CardUnderTest card_;
  MonitorUnderTest monitor_;
  ApiLoop loop_{ApiLoop::Mode::kTemporaryConnections};
};

TEST_F(MonitorFaultMatrix, TheStatusPageFollowsEveryFaultAndRecovers) {
  // The monitor's replies are bounded as tightly as the loop's.
  ASSERT_TRUE(monitor_.start({}, {{"RZ_DEVICE_TIMEOUT_MS", "150"}}));
  ASSERT_TRUE(monitor_.wait_tray(kFiveBars));
  const std::string page = monitor_.open_page();
  ASSERT_FALSE(page.empty());
  ASSERT_TRUE(monitor_.wait_text(page, kDriverStateText, "Ready"));
  const std::string registry = registry_text();
  loop_.start();
  for (const MonitorFault& f : kFaults) {
    SCOPED_TRACE(f.kind);
    for (const auto& cmd : f.inject) ASSERT_TRUE(card_.ctl(cmd));
    if (f.kill) {
      std::this_thread::sleep_for(30ms);
      ASSERT_TRUE(card_.kill_hard());
    }
    bool shown = true;
    if (f.page_shows) shown = monitor_.wait_text(page, kDriverStateText, f.page_shows);
    EXPECT_TRUE(shown) << monitor_.text(page, kDriverStateText);
    // A few ticks under the fault, the UI thread answering all along.
    for (int i = 0; i < 2; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      monitor_.text(page, kNetworkText);
      const auto took = std::chrono::steady_clock::now() - t0;
      // A tick that opens a held driver waits through its ten 100 ms retries
      // on the UI thread, and the time includes starting rzui: 3 s is "answers".
      EXPECT_LT(took, 3s) << "rzmon's window did not answer";
      std::this_thread::sleep_for(150ms);
    }
    ASSERT_TRUE(monitor_.running()) << "rzmon ended under the fault";
    std::string error;
    if (f.kill) {
      ASSERT_TRUE(card_.restart(&error)) << error;
    }
    for (const auto& cmd : f.recover) ASSERT_TRUE(card_.ctl(cmd));
    const bool recovered =
        monitor_.wait_text(page, kDriverStateText, "Ready") && monitor_.wait_tray(kFiveBars);
    EXPECT_TRUE(recovered) << monitor_.text(page, kDriverStateText) << " " << monitor_.tray();
    EXPECT_TRUE(loop_.wait_success_round(5s));
    const LoopFigures figures = loop_.take();
    EXPECT_LE(figures.longest, 1500ms);
    EXPECT_EQ(registry_text(), registry);
    count_fault(std::string(f.kind) + " (rzmon)", shown && recovered && monitor_.running(), figures.calls,
                static_cast<std::uint32_t>(figures.longest.count()));
  }
  loop_.stop();
  EXPECT_TRUE(monitor_.running());
}

}  // namespace
}  // namespace rz::reliability
