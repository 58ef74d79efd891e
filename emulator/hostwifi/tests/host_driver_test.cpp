// The host Wi-Fi driver over the real device socket, fed by a recording in
// virtual time: read-only answers, scans from the cached results, and the
// interface going away and coming back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <mutex>
#include <thread>
#include <utility>

#include "emulator/control_client.h"
#include "emulator/hostwifi/host_wifi_driver.h"
#include "emulator/hostwifi/tests/home_recording.h"
#include "emulator/hostwifi/tests/nl80211_messages.h"
#include "emulator/record_types.h"
#include "emulator/server.h"
#include "emulator/tests/emulator_harness.h"
#include "emulator/uil_status.h"
#include "tests/support/temp_device_root.h"

namespace rz::emu::hostwifi::testing {
namespace {

using rz::emu::testing::connected_client;
using rz::emu::testing::DeviceClient;

// The driver served from this process on its own thread.
class HostHarness {
 public:
  explicit HostHarness(Recording recording)
      : HostHarness(std::make_unique<ReplaySource>(std::move(recording), "test.jsonl")) {}
  explicit HostHarness(std::unique_ptr<HostSource> source) {
    driver_ = std::make_unique<HostWifiDriver>(std::move(source), EmulatedTime::make_virtual());
    const Status started = driver_->start();
    EXPECT_TRUE(started) << started.message();
    server_ = std::make_unique<Server>(*driver_);
    const Status opened = server_->open();
    EXPECT_TRUE(opened) << opened.message();
    thread_ = std::thread([this] { server_->run(); });
  }
  ~HostHarness() {
    server_->request_stop();
    thread_.join();
    server_->close();
  }
  ControlReply ctl(const std::vector<std::string>& argv) {
    const Result<ControlReply> r = send_control(argv);
    return r ? *r : ControlReply{false, r.message()};
  }
  void advance(std::uint32_t ms) { EXPECT_TRUE(ctl({"advance", std::to_string(ms)}).ok); }

 private:
  // Declared before server_, which is built on it: members are destroyed in reverse order.
  std::unique_ptr<HostWifiDriver> driver_;
  std::unique_ptr<Server> server_;
  std::thread thread_;
};

// A source whose scans the test ends: what the kernel's scan events would
// tell (no such events on machines without a wireless device). Shared with
// the serving thread, so behind a lock.
class ScanSource : public HostSource {
 public:
  explicit ScanSource(ScanStart start) : start_(start) {
    link_ = link_of(home_recording().polls.front());
    // A descriptor to show: the driver only asks whether there is one.
    if (::pipe(wake_) != 0) ADD_FAILURE() << "no pipe";
  }
  ~ScanSource() override {
    ::close(wake_[0]);
    ::close(wake_[1]);
  }
  HostLink poll(std::uint64_t) override {
    std::lock_guard lock(mutex_);
    return link_;
  }
  std::optional<std::uint64_t> next_poll(std::uint64_t) const override { return std::nullopt; }
  ScanStart trigger_scan() override { return start_; }
  int event_fd() const override { return wake_[0]; }
  bool scan_finished() override {
    std::lock_guard lock(mutex_);
    return std::exchange(ended_, false);
  }
  std::string describe() const override { return "wlan9"; }

  // The scan ended with these networks in the cache.
  void end_scan(std::size_t networks) {
    std::lock_guard lock(mutex_);
    link_.bsses.resize(networks, link_.bsses.front());
    ended_ = true;
  }

 private:
  const ScanStart start_;
  std::mutex mutex_;
  HostLink link_;
  bool ended_ = false;
  int wake_[2] = {-1, -1};
};

// Entries of the scan notice waiting in the mailbox; -1 for none.
int scan_entries(DeviceClient& c) {
  const auto r = c.get(rec::kMailbox, 1000);
  return r.type == rec::kScanResults ? (r.length - 1) / 25 : -1;
}

class HostDriverTest : public ::testing::Test {
 protected:
  // A fixture member, so the device root stands before the test body makes its harness and
  // outlives it.
  rz::testing::TempDeviceRoot root_;
};

TEST_F(HostDriverTest, RefusesWritesAndConfigurationActions) {
  HostHarness h(home_recording());
  auto c = connected_client();
  struct Write {
    const char* name;
    std::uint16_t type;
    Words data;
    std::uint16_t status;
  } writes[] = {
      {"port type", rec::kPortType, {3}, status::kCommandRefused},
      {"desired SSID", rec::kDesiredSsid, text_words("Other"), status::kCommandRefused},
      {"own MAC address", rec::kOwnMacAddress, address_words({2, 0, 0, 0, 0, 9}), status::kCommandRefused},
      {"stored key text of a profile", rec::kStoredKeyText, Words(51, 0x4141),
       status::kCommandRefused},
      {"a read-only record", rec::kPortStatus, {1}, status::kCommandRefused},
      {"a record the card does not have", 0xFC99, {1}, status::kLength},
      {"scan SSID, this driver's own filter", rec::kScanSsid, text_words("HomeNet"),
       status::kSuccess},
  };
  for (const Write& w : writes) {
    SCOPED_TRACE(w.name);
    EXPECT_EQ(c->put(w.type, w.data), w.status);
  }
  EXPECT_EQ(c->get(rec::kDesiredSsid, 18).data, text_words("HomeNet"))
      << "shows the interface's network";
  EXPECT_EQ(c->action(action::kApply), status::kCommandRefused);
  EXPECT_EQ(c->action(4), status::kCommandRefused);
  EXPECT_EQ(c->action(7), status::kFailure);
}

TEST_F(HostDriverTest, ScanPostsTheCachedResultsFilteredByScanSsid) {
  HostHarness h(home_recording());
  auto c = connected_client();
  ASSERT_EQ(c->put(rec::kScanSsid, text_words("HomeNet")), status::kSuccess);
  ASSERT_EQ(c->action(action::kScan), status::kSuccess);
  // An answer of the mailbox's own type means that no notification is waiting.
  EXPECT_EQ(c->get(rec::kMailbox, 1000).type, rec::kMailbox) << "not before the delay";
  h.advance(kScanNoticeDelayMs);
  const auto r = c->get(rec::kMailbox, 1000);
  EXPECT_EQ(r.type, rec::kScanResults);
  // An entry takes 25 words and the length counts one word more than the data: 1 + 2 * 25 = 51.
  // The cache holds four networks, so the filter dropped two.
  EXPECT_EQ(r.length, 1 + 2 * 25) << "the two HomeNet access points";
}

// The cache holds four networks; a scan that ends brings six. The notice
// waits for the end the kernel reports, up to the card's wait; an end seen
// before the scan was asked for is not its end.
TEST_F(HostDriverTest, AScanNoticeCarriesTheResultsOfTheScanItAskedFor) {
  struct Row {
    const char* name;
    ScanStart start;
    bool ended_before;
    std::optional<std::uint32_t> ends_at;  // ms after the scan action
    std::uint32_t notice_at;
    int entries;
  } rows[] = {
      {"the kernel reports the end", ScanStart::kStarted, false, 150, 150, 6},
      {"no end within the wait: the cache", ScanStart::kStarted, false, std::nullopt,
       kScanResultsWaitMs, 4},
      {"an earlier scan's end does not count", ScanStart::kStarted, true, std::nullopt,
       kScanResultsWaitMs, 4},
      {"the scan refused: the cache at once", ScanStart::kRefused, false, std::nullopt,
       kScanNoticeDelayMs, 4},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    auto owned = std::make_unique<ScanSource>(r.start);
    ScanSource& source = *owned;
    HostHarness h(std::move(owned));
    auto c = connected_client();
    if (r.ended_before) source.end_scan(4);
    ASSERT_EQ(c->action(action::kScan), status::kSuccess);
    const std::uint32_t first = r.ends_at.value_or(r.notice_at);
    h.advance(first - 1);
    EXPECT_EQ(scan_entries(*c), -1) << "too early";
    if (r.ends_at) source.end_scan(6);
    h.advance(r.notice_at - first + 1);
    EXPECT_EQ(scan_entries(*c), r.entries);
  }
}

TEST_F(HostDriverTest, LinkTestFramesAreAcceptedAndNeverAnswered) {
  HostHarness h(home_recording());
  auto c = connected_client();
  const auto frame = rz::emu::testing::test_frame(kBroadcast, kHostMac);
  EXPECT_EQ(c->diag(frame), status::kSuccess);
  // Time passes so that a late answer would have reached the mailbox.
  h.advance(1000);
  EXPECT_EQ(c->get(rec::kMailbox, 1000).type, rec::kMailbox);
}

TEST_F(HostDriverTest, InterfaceGoingAwayUnloadsTheDriverUntilItIsBack) {
  Recording r = home_recording();
  // Drops the poll at 3000 ms, as polls must stay in time order once those at 1000 and 2000
  // follow.
  r.polls.resize(1);
  RecordedPoll gone;
  gone.at_ms = 1000;
  gone.flags = {false, false, false};
  // The copy keeps the replies of an associated station, so the down flag alone must give port
  // status 1.
  RecordedPoll back = r.polls[0];
  back.at_ms = 2000;
  back.flags = {true, false, false};  // back, but down
  r.polls.push_back(gone);
  r.polls.push_back(back);
  HostHarness h(std::move(r));

  auto c = connected_client();
  EXPECT_EQ(c->get(rec::kPortStatus, 2).data, Words{4});
  h.advance(1000);
  EXPECT_FALSE(std::filesystem::exists(root_ / "dev/UIL0")) << "the device went with the interface";
  wire::RequestBlock b = c->block(wire::kCmdGetRecord, 2, rec::kPortStatus);
  EXPECT_FALSE(c->exchange(b)) << "an open device of the unloaded driver is closed";
  EXPECT_FALSE(DeviceClient().is_open());

  h.advance(1000);
  // The first client's device was closed with the unloaded driver, so a new one is opened.
  auto again = connected_client();
  ASSERT_TRUE(again->is_open());
  EXPECT_EQ(again->get(rec::kPortStatus, 2).data, Words{1}) << "down: disabled";
}

}  // namespace
}  // namespace rz::emu::hostwifi::testing
