// Scans (action 6) and their result notification, byte for byte.
#include <gtest/gtest.h>

#include "emulator/record_types.h"
#include "emulator/tests/emulator_harness.h"
#include "emulator/uil_status.h"
#include "tests/support/temp_device_root.h"

namespace rz::emu {
namespace {

// Starts scans on an emulator with known stations, moves its clock forward and reads the result
// from the mailbox record. The expected bytes come from entry(), which lays out a station by hand,
// so a mistake in the emulator's own encoder cannot hide in the comparison. A scan's result
// appears only after the delay and is gone once read. This scenario serves the fixture's tests;
// the two tests outside it bring their own stations.
constexpr const char* kStations = R"({
  "driver": {"scan_delay_ms": 200},
  "card": {"channel_list": "0x07FF"},
  "stations": [
    {"address": "02:52:5a:10:00:01", "ssid": "RZNET", "channel": 1, "signal": 104, "noise": 54,
     "beacon_interval": 100},
    {"address": "02:52:5a:20:00:01", "ssid": "Harbor", "channel": 11, "signal": 76, "noise": 53,
     "encryption": true, "beacon_interval": 200},
    {"address": "02:52:5a:30:00:01", "kind": "peer", "ssid": "Ursa-Net", "channel": 3,
     "signal": 96, "noise": 55},
    {"address": "02:52:5a:40:00:01", "ssid": "Silent", "channel": 6, "signal": 50, "noise": 50},
    {"address": "02:52:5a:50:00:01", "ssid": "Far", "channel": 13, "signal": 99, "noise": 50}
  ]})";

// One entry as the layout says, built independently of the emulator's code.
std::vector<std::uint8_t> entry(std::uint16_t channel, std::uint16_t noise, std::uint16_t signal,
                                std::array<std::uint8_t, 6> bssid, std::uint16_t beacon,
                                std::uint16_t capability, std::string_view ssid) {
  // 18 bytes of fixed fields and 32 for the name make 50 bytes, or 25 words. A shorter name leaves
  // zeros behind it.
  std::vector<std::uint8_t> e(50, 0);
  // Stores the low byte first whatever the host's byte order is.
  const auto put16 = [&e](std::size_t at, std::uint16_t v) {
    e[at] = static_cast<std::uint8_t>(v);
    e[at + 1] = static_cast<std::uint8_t>(v >> 8);
  };
  put16(0, channel);
  put16(2, noise);
  put16(4, signal);
  for (std::size_t i = 0; i < 6; ++i) e[6 + i] = bssid[i];
  put16(12, beacon);
  put16(14, capability);
  put16(16, static_cast<std::uint16_t>(ssid.size()));
  for (std::size_t i = 0; i < ssid.size(); ++i) e[18 + i] = static_cast<std::uint8_t>(ssid[i]);
  return e;
}

class ScanTest : public ::testing::Test {
 protected:
  std::vector<std::uint8_t> scan_bytes(std::uint16_t* length) {
    EXPECT_EQ(card_->action(action::kScan), status::kSuccess);
    // The 200 ms delay is split into 199 and 1, which shows that the result comes neither early
    // nor late.
    emu_.advance(199);
    // With nothing waiting, the mailbox answers with its own type; a waiting notification puts its
    // type there instead.
    EXPECT_EQ(card_->get(rec::kMailbox, 801).type, rec::kMailbox) << "no result before the delay";
    emu_.advance(1);
    const auto r = card_->get(rec::kMailbox, 801);
    EXPECT_EQ(r.status, status::kSuccess);
    EXPECT_EQ(r.type, rec::kScanResults);
    *length = r.length;
    return bytes_from_words(r.data);
  }

  rz::testing::TempDeviceRoot root_;
  testing::EmulatorHarness emu_{kStations};
  std::unique_ptr<testing::DeviceClient> card_ = testing::connected_client();
};

TEST_F(ScanTest, ResultListsEveryStationHeardOnTheCardsChannels) {
  std::uint16_t length = 0;
  const auto bytes = scan_bytes(&length);
  std::vector<std::uint8_t> expected;
  // The fourth-from-last value in each row is the beacon interval; Ursa-Net names none in the
  // scenario and gets 100. The value after it is 0x01 for a plain station, 0x11 with encryption
  // and 0x02 for a peer.
  for (const auto& e : {entry(1, 54, 104, {2, 0x52, 0x5a, 0x10, 0, 1}, 100, 0x01, "RZNET"),
                        entry(11, 53, 76, {2, 0x52, 0x5a, 0x20, 0, 1}, 200, 0x11, "Harbor"),
                        entry(3, 55, 96, {2, 0x52, 0x5a, 0x30, 0, 1}, 100, 0x02, "Ursa-Net")}) {
    expected.insert(expected.end(), e.begin(), e.end());
  }
  // Three entries of 25 words and the type word make 76. The channel list 0x07FF has its lowest
  // eleven bits set, for channels 1 to 11, so 13 falls outside. Silent's signal of 50 does not
  // rise above its noise of 50.
  EXPECT_EQ(length, 3 * 25 + 1) << "Silent is not heard, Far is on channel 13";
  EXPECT_EQ(bytes, expected);
}

TEST_F(ScanTest, TheScanSsidFiltersTheResult) {
  ASSERT_EQ(card_->put(rec::kScanSsid, text_words("Harbor")), status::kSuccess);
  std::uint16_t length = 0;
  const auto bytes = scan_bytes(&length);
  EXPECT_EQ(length, 26);
  EXPECT_EQ(bytes, entry(11, 53, 76, {2, 0x52, 0x5a, 0x20, 0, 1}, 200, 0x11, "Harbor"));
}

TEST_F(ScanTest, AScanAskedForWhileOneRunsIsPartOfIt) {
  ASSERT_EQ(card_->action(action::kScan), status::kSuccess);
  emu_.advance(100);
  ASSERT_EQ(card_->action(action::kScan), status::kSuccess);
  // This brings the clock to 600 ms, past the first scan's end at 200 and past 300, where a
  // separate second scan would have ended. The second mailbox read must therefore find nothing.
  emu_.advance(500);
  EXPECT_EQ(card_->get(rec::kMailbox, 801).type, rec::kScanResults);
  EXPECT_EQ(card_->get(rec::kMailbox, 801).type, rec::kMailbox);
}

// Stations 0 to count - 1 on the default channel, station i with the raw
// signal signal(i); the result's stations by number, in its order.
std::vector<int> strongest_heard(int count, int (*signal)(int)) {
  rz::testing::TempDeviceRoot root;
  std::string stations;
  for (int i = 0; i < count; ++i) {
    char buf[160];
    std::snprintf(buf, sizeof buf,
                  "%s{\"address\": \"02:00:00:00:01:%02x\", \"ssid\": \"N%d\", \"signal\": %d}",
                  i ? "," : "", i, i, signal(i));
    stations += buf;
  }
  testing::EmulatorHarness emu{"{\"stations\": [" + stations + "]}"};
  auto card = testing::connected_client();
  EXPECT_EQ(card->action(action::kScan), status::kSuccess);
  emu.advance(300);
  const auto r = card->get(rec::kMailbox, 801);
  EXPECT_EQ(r.type, rec::kScanResults);
  EXPECT_EQ(r.length, 801) << "32 entries of 25 words";
  const std::vector<std::uint8_t> bytes = bytes_from_words(r.data);
  std::vector<int> heard;
  for (std::size_t at = 0; at + 50 <= bytes.size(); at += 50) heard.push_back(bytes[at + 11]);
  return heard;
}

TEST(ScanLimitTest, TheStrongestThirtyTwoInTheOrderOfTheScenario) {
  struct Case {
    const char* name;
    int count;
    int (*signal)(int);
    bool (*kept)(int);
  };
  const Case kCases[] = {
      {"100 stations of levels 40 to 139 in shuffled order: those of 108 and more", 100,
       [](int i) { return 40 + i * 37 % 100; }, [](int i) { return 40 + i * 37 % 100 >= 108; }},
      {"the strongest come last in the scenario", 100, [](int i) { return 20 + i; },
       [](int i) { return i >= 68; }},
      {"of equal levels the earlier", 40, [](int) { return 80; }, [](int i) { return i < 32; }},
      {"at the boundary of equal levels the earlier", 40, [](int i) { return i % 2 ? 90 : 70; },
       [](int i) { return i % 2 == 1 || i < 24; }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<int> expected;
    for (int i = 0; i < c.count; ++i) {
      if (c.kept(i)) expected.push_back(i);
    }
    ASSERT_EQ(expected.size(), 32u) << "the case's own arithmetic";
    EXPECT_EQ(strongest_heard(c.count, c.signal), expected);
  }
}

TEST(OldFirmwareScanTest, WithoutAScanSsidRecordTheDesiredSsidFilters) {
  rz::testing::TempDeviceRoot root;
  // The station range ends at 10 here, below the 11 that the default card reaches, and that takes
  // the scan SSID record away.
  testing::EmulatorHarness emu{R"({
    "card": {"ranges": {"STASupRange": {"role": 0, "id": 4, "entries": [[1, 1, 10]]}}},
    "stations": [{"address": "02:00:00:00:00:01", "ssid": "A"},
                 {"address": "02:00:00:00:00:02", "ssid": "B"}]})"};
  auto card = testing::connected_client();
  EXPECT_EQ(card->get(rec::kScanSsid, 18).status, status::kLength) << "no such record";
  ASSERT_EQ(card->put(rec::kDesiredSsid, text_words("B")), status::kSuccess);
  ASSERT_EQ(card->action(action::kScan), status::kSuccess);
  emu.advance(300);
  const auto r = card->get(rec::kMailbox, 801);
  ASSERT_EQ(r.length, 26);
  // The address starts at byte 6 of an entry, so byte 11 is its last one: 2 for B, 1 for A.
  EXPECT_EQ(bytes_from_words(r.data)[11], 2) << "only B";
}

}  // namespace
}  // namespace rz::emu
