// End to end against the card emulator over the real device socket: scans
// of the default scenario's radio environment, the name of the access point
// the card is connected to, and the compatibility check against a driver
// that the emulator makes incompatible. The emulator runs in virtual time
// that the library's half-second waits move forward; the tests in real
// time report how long the calls take and show that answers left in the
// card's mailbox by a program that stopped are not taken by the next.

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "api/link_test_frame.h"
#include "api/tests/api_fixture.h"
#include "api/tests/trace_frames.h"
#include "tests/support/emulator_process.h"
#include "platform/os/clock.h"
#include "platform/text/wide_string.h"
#include "rzapi.h"
#include "tests/support/child_process.h"

namespace rz::api::testing {
namespace {

using rz::testing::EmulatorProcess;
using rz::testing::eventually;

// "rzcardd ctl ARGS..." against the emulator of this device root; its exit code.
int control(const std::vector<std::string>& args) { return EmulatorProcess::ctl(args).code; }

// A test clock whose sleeps move the emulator's virtual time by as much, so
// a wait for the card's answer is exactly as long in both.
class EmulatorClock : public rz::os::Clock {
 public:
  std::uint32_t tick_ms() override {
    const std::lock_guard lock(mu_);
    return now_;
  }
  void sleep_ms(std::uint32_t ms) override {
    {
      const std::lock_guard lock(mu_);
      now_ += ms;
      sleeps_.push_back(ms);
    }
    EXPECT_EQ(control({"advance", std::to_string(ms)}), 0);
  }
  bool is_virtual() const override { return true; }
  std::vector<std::uint32_t> sleeps() const {
    const std::lock_guard lock(mu_);
    return sleeps_;
  }

 private:
  mutable std::mutex mu_;
  std::uint32_t now_ = 0;
  std::vector<std::uint32_t> sleeps_;
};

struct Station {
  std::uint8_t bssid[6];
  std::uint32_t channel;
  const char* ssid;
  std::uint32_t signal;  // raw, nominal; the scenario lets it wobble by 2
  std::uint32_t noise;   // raw
  bool privacy;
};

// scenarios/default.json
constexpr Station kDefaultStations[] = {
    {{0x02, 0x52, 0x5a, 0x10, 0x00, 0x01}, 1, "RZNET", 104, 54, false},
    {{0x02, 0x52, 0x5a, 0x10, 0x00, 0x02}, 6, "RZNET", 88, 55, false},
    {{0x02, 0x52, 0x5a, 0x20, 0x00, 0x01}, 11, "Harbor", 76, 53, true},
    {{0x02, 0x52, 0x5a, 0x30, 0x00, 0x01}, 1, "Ursa-Net", 96, 54, false},
};
constexpr std::uint8_t kLobby[6] = {0x02, 0x52, 0x5a, 0x10, 0x00, 0x01};
constexpr std::uint32_t kPrivacy = 0x10;

ScanResultBuffer fresh_result() {
  ScanResultBuffer b;
  std::memset(&b, 0xEE, sizeof b);
  b.TS = {ScanResultBufferType, sizeof b};
  return b;
}

CompatibilityRangeBuffer application_range() {
  CompatibilityRangeBuffer b{};
  b.TS = {CompatibilityRangeBufferType, sizeof b};
  b.Role = COMP_ROLE_ACT;
  b.Id = 7;
  b.Num = 1;
  b.Vbt[0] = {1, 1, 1};
  return b;
}

void expect_station(const ScanResultBuffer& b, const Station& s) {
  EXPECT_EQ(b.Channel, s.channel);
  EXPECT_STREQ(b.SSID, s.ssid);
  EXPECT_NEAR(static_cast<double>(b.SignalLevelRaw), s.signal, 2.0);
  EXPECT_EQ(b.SignalLevel, static_cast<std::int32_t>(b.SignalLevelRaw) - 149);
  EXPECT_EQ(b.NoiseLevelRaw, s.noise);
  EXPECT_EQ(b.NoiseLevel, static_cast<std::int32_t>(s.noise) - 149);
  EXPECT_EQ((b.Capability & kPrivacy) != 0, s.privacy);
}

class ScanEmulatorTest : public ApiTest {
 protected:
  void start(std::vector<std::string> args) {
    if (EmulatorProcess::binary().empty()) GTEST_SKIP() << "rzcardd is not built";
    args.push_back("--quiet");
    const rz::Status started = emulator_.start(root_.path(), args);
    ASSERT_TRUE(started.ok()) << started.message();
  }
  void TearDown() override {
    rz::os::install_clock(&*clock_);
    ApiTest::TearDown();  // closes a held connection while the emulator still serves it
    emulator_.stop();
  }

  EmulatorProcess emulator_;
};

class VirtualTimeScanTest : public ScanEmulatorTest {
 protected:
  void SetUp() override {
    ScanEmulatorTest::SetUp();
    start({"--virtual-time"});
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_EQ(control({"advance", "1000"}), 0);  // the port finds its access point
    rz::os::install_clock(&clock_);
  }

  EmulatorClock clock_;
};

TEST_F(VirtualTimeScanTest, ScanListsTheStationsOfTheDefaultScenario) {
  ASSERT_EQ(RZConnect(), RZ_SUCCESS);
  std::uint32_t num = 0xdeadbeef;
  ASSERT_EQ(RZScanNetworkGet(&num), RZ_SUCCESS);
  EXPECT_EQ(clock_.sleeps(), std::vector<std::uint32_t>{500});
  ASSERT_EQ(num, std::size(kDefaultStations));
  for (std::uint32_t i = 1; i <= num; ++i) {
    SCOPED_TRACE(i);
    ScanResultBuffer b = fresh_result();
    ASSERT_EQ(RZScanNetworkResultGet(&b, i), RZ_SUCCESS);
    const Station& s = kDefaultStations[i - 1];  // in the order of the radio environment
    EXPECT_EQ(std::memcmp(b.BSSID, s.bssid, 6), 0);
    expect_station(b, s);
    EXPECT_STREQ(b.APName, "u n k n o w n");
  }
}

TEST_F(VirtualTimeScanTest, AccessPointResultNamesTheCurrentAccessPoint) {
  std::uint32_t num = 0;
  ASSERT_EQ(RZScanAPGet(&num), RZ_SUCCESS);  // no RZConnect: each call connects for itself
  ASSERT_EQ(num, std::size(kDefaultStations));
  int named = 0;
  for (std::uint32_t i = 1; i <= num; ++i) {
    SCOPED_TRACE(i);
    ScanResultBuffer b = fresh_result();
    ASSERT_EQ(RZScanAPResultGet(&b, i), RZ_SUCCESS);
    const bool current = std::memcmp(b.BSSID, kLobby, 6) == 0;
    EXPECT_STREQ(b.APName, current ? "Lobby" : "u n k n o w n");
    named += current ? 1 : 0;
  }
  EXPECT_EQ(named, 1);
  EXPECT_EQ(RZDisconnect(), RZ_NOT_CONNECTED);  // left as it was
}

TEST_F(VirtualTimeScanTest, IncompatibleDriverIdentityIsTracedAsTheReason) {
  CompatibilityRangeBuffer range = application_range();
  EXPECT_EQ(RZDAICompatibilityGet(&range, 1), RZ_COMPATIBLE);

  ASSERT_EQ(control({"incompatible", "driver-identity"}), 0);
  enable_trace();
  EXPECT_EQ(RZDAICompatibilityGet(&range, 1), RZ_INCOMPATIBLE);
  const auto lines = without_stamps(trace_lines());
  EXPECT_TRUE(has_line(lines, "DRV Identity: (C, V, M, m) = (41, 1, 7, 61)"));
  EXPECT_TRUE(has_line(lines, "DAI: Dll - Driver mismatch"));
  EXPECT_FALSE(has_line(lines, "DAI: Actor - Supplier mismatch"));
  EXPECT_TRUE(has_line(call_frames(lines), "< RZIdentityCheck [Id1->Minor != Id2->Minor] RZ_INCOMPATIBLE"));
  EXPECT_TRUE(has_line(lines, "DAI Compatibility: RZ_INCOMPATIBLE"));
}

TEST_F(VirtualTimeScanTest, IncompatibleDriverRangeRefusesEveryConnection) {
  ASSERT_EQ(control({"incompatible", "driver-range"}), 0);
  EXPECT_EQ(RZConnect(), RZ_INCOMPATIBLE);
  RZCHAR text[256];
  std::uint32_t size = 256;
  ASSERT_EQ(RZGeneralErrorStringGet(text, &size), RZ_SUCCESS);
  EXPECT_EQ(rz::text::narrow(std::u16string_view(text, size)),
            "low level error code [UIL_ERR_INCOMP_DRV] (0x41, 65)");

  enable_trace();
  std::uint32_t num = 0xdeadbeef;
  EXPECT_EQ(RZScanNetworkGet(&num), RZ_NOT_CONNECTED);
  EXPECT_EQ(num, 0xdeadbeefu);
  EXPECT_TRUE(has_line(call_frames(trace_lines()),
                       "< RZScanGet [RZConnect () != RZ_SUCCESS] RZ_NOT_CONNECTED"));
  CompatibilityRangeBuffer range = application_range();
  EXPECT_EQ(RZDAICompatibilityGet(&range, 1), RZ_DATA_NOT_AVAILABLE);
}

// Whether the card's mailbox holds a notification of this type ("0xF101").
bool mailbox_holds(const std::string& type) {
  return EmulatorProcess::ctl({"mailbox"}).out.find(type) != std::string::npos;
}

// Runs work in a child process that ends within it; the child's exit code.
int in_child(void (*work)()) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    work();
    ::_exit(1);
  }
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A clock whose first sleep ends the process: the program stops while the
// library waits for the card's answer, as an interrupted command does.
class ExitingClock : public rz::os::Clock {
 public:
  std::uint32_t tick_ms() override { return 0; }
  void sleep_ms(std::uint32_t) override { ::_exit(0); }
};

void scan_and_stop_waiting() {
  static ExitingClock clock;
  rz::os::install_clock(&clock);
  std::uint32_t num = 0;
  RZScanNetworkGet(&num);
}

// Another program's link-test frame to the peer station "Ursa", whose
// answer that program never reads.
void ask_ursa_and_leave() {
  const std::uint8_t ursa[6] = {0x02, 0x52, 0x5a, 0x30, 0x00, 0x01};
  std::uint8_t own[6] = {};
  if (RZConnect() != RZ_SUCCESS || RZOwnMACAddressGet(own) != RZ_SUCCESS) return;
  const LinkTestFrame frame = build_link_test_frame(ursa, own);
  if (RZGenericSendDiagMsg(frame.data(), static_cast<std::uint32_t>(frame.size())) != RZ_SUCCESS) return;
  ::_exit(0);  // without RZDisconnect: the program ends as it stands
}

bool wait_until_connected() {
  std::int32_t port = 0;
  for (int i = 0; i < 100 && port != 4; ++i) {
    RZPortStatusGet(&port);
    if (port != 4) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return port == 4;
}

bool scan_lists(const std::uint8_t (&bssid)[6]) {
  std::uint32_t num = 0;
  EXPECT_EQ(RZScanNetworkGet(&num), RZ_SUCCESS);
  for (std::uint32_t i = 1; i <= num; ++i) {
    ScanResultBuffer b = fresh_result();
    if (RZScanNetworkResultGet(&b, i) == RZ_SUCCESS && std::memcmp(b.BSSID, bssid, 6) == 0) return true;
  }
  return false;
}

struct ChangeCase {
  const char* what;
  std::vector<std::string> control;
  std::uint8_t bssid[6];
  bool listed;
};

// Between a scan stopped during its wait and the next scan.
const ChangeCase kChanges[] = {
    {"a station added",
     {"add-station",
      R"({"address": "02:52:5a:40:00:09", "kind": "ap", "ssid": "Pier", "channel": 1, "signal": 90, "noise": 54})"},
     {0x02, 0x52, 0x5a, 0x40, 0x00, 0x09},
     true},
    {"a station removed", {"remove-station", "02:52:5a:30:00:01"}, {0x02, 0x52, 0x5a, 0x30, 0x00, 0x01}, false},
};

TEST_F(ScanEmulatorTest, ScanAfterOneStoppedDuringItsWaitShowsTheStationsOfNow) {
  start({});
  if (IsSkipped() || HasFatalFailure()) return;
  rz::os::install_clock(nullptr);
  for (const ChangeCase& c : kChanges) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(in_child(&scan_and_stop_waiting), 0);
    // The stopped scan's answer comes after its program has gone.
    ASSERT_TRUE(eventually([] { return mailbox_holds("0xF101"); }));
    ASSERT_EQ(control(c.control), 0);
    EXPECT_EQ(scan_lists(c.bssid), c.listed);
    EXPECT_FALSE(mailbox_holds("0xF101"));
  }
}

TEST_F(ScanEmulatorTest, NameRequestTakesNoAnswerToAnotherProgramsFrame) {
  start({});
  if (IsSkipped() || HasFatalFailure()) return;
  rz::os::install_clock(nullptr);
  ASSERT_TRUE(wait_until_connected()) << "the card did not connect";
  std::uint32_t num = 0;
  ASSERT_EQ(RZScanAPGet(&num), RZ_SUCCESS);
  std::uint32_t lobby = 0;
  for (std::uint32_t i = 1; i <= num; ++i) {
    ScanResultBuffer b = fresh_result();
    ASSERT_EQ(RZScanNetworkResultGet(&b, i), RZ_SUCCESS);
    if (std::memcmp(b.BSSID, kLobby, 6) == 0) lobby = i;
  }
  ASSERT_NE(lobby, 0u);
  ASSERT_EQ(in_child(&ask_ursa_and_leave), 0);
  ASSERT_TRUE(eventually([] { return mailbox_holds("0x0822"); }));
  ScanResultBuffer b = fresh_result();
  ASSERT_EQ(RZScanAPResultGet(&b, lobby), RZ_SUCCESS);
  EXPECT_STREQ(b.APName, "Lobby");
}

using Wall = std::chrono::steady_clock;

double elapsed_ms(Wall::time_point since) {
  return std::chrono::duration<double, std::milli>(Wall::now() - since).count();
}

// The library's waits are real here; the emulator answers a scan after 200 ms.
TEST_F(ScanEmulatorTest, RealTimeScanAndNameRequest) {
  start({});
  if (IsSkipped() || HasFatalFailure()) return;
  rz::os::install_clock(nullptr);
  // The card searches for its access point meanwhile.
  std::uint32_t num = 0;
  Wall::time_point t = Wall::now();
  ASSERT_EQ(RZScanNetworkGet(&num), RZ_SUCCESS);
  const double scan_ms = elapsed_ms(t);
  EXPECT_EQ(num, std::size(kDefaultStations));

  ASSERT_TRUE(wait_until_connected()) << "the card did not connect";

  ASSERT_EQ(RZScanAPGet(&num), RZ_SUCCESS);
  std::uint32_t lobby = 0;
  for (std::uint32_t i = 1; i <= num; ++i) {
    ScanResultBuffer b = fresh_result();
    ASSERT_EQ(RZScanNetworkResultGet(&b, i), RZ_SUCCESS);
    if (std::memcmp(b.BSSID, kLobby, 6) == 0) lobby = i;
  }
  ASSERT_NE(lobby, 0u);
  ScanResultBuffer b = fresh_result();
  t = Wall::now();
  ASSERT_EQ(RZScanAPResultGet(&b, lobby), RZ_SUCCESS);
  const double name_ms = elapsed_ms(t);
  EXPECT_STREQ(b.APName, "Lobby");

  // The floor of each is the first half-second wait.
  EXPECT_GE(scan_ms, 500.0);
  EXPECT_GE(name_ms, 500.0);
  EXPECT_LT(scan_ms, 3000.0);
  EXPECT_LT(name_ms, 3000.0);
  RecordProperty("scan_network_ms", std::to_string(scan_ms));
  RecordProperty("scan_ap_result_ms", std::to_string(name_ms));
  std::printf("RZScanNetworkGet %.1f ms, RZScanAPResultGet (current AP) %.1f ms\n", scan_ms, name_ms);
}

}  // namespace
}  // namespace rz::api::testing
