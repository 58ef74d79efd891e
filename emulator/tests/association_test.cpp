// The port's association with the radio environment, stepped in virtual time.
#include "emulator/association.h"

#include <gtest/gtest.h>

#include "emulator/record_types.h"
#include "emulator/tests/emulator_harness.h"
#include "emulator/uil_status.h"
#include "platform/registry/registry.h"
#include "tests/support/temp_device_root.h"

namespace rz::emu {
namespace {

// Signal points are pairs of milliseconds and raw level: A1 holds 110 until 2000 ms, falls to 60
// by 4000 and to 40 by 6000, while A2 stays at 90. The tests' waits are chosen against these times
// and the 300 ms search.
constexpr const char* kTwoAccessPoints = R"({
  "driver": {"search_ms": 300},
  "stations": [
    {"address": "02:00:00:00:00:01", "ssid": "Alpha", "channel": 1, "name": "A1",
     "signal": {"points": [[0, 110], [2000, 110], [4000, 60], [6000, 40]]}, "noise": 50},
    {"address": "02:00:00:00:00:02", "ssid": "Alpha", "channel": 6, "name": "A2",
     "signal": 90, "noise": 50, "rate": 5.5},
    {"address": "02:00:00:00:00:03", "ssid": "Beta", "channel": 11, "signal": 120, "noise": 50,
     "encryption": true},
    {"address": "02:00:00:00:00:04", "kind": "peer", "ssid": "Adhoc", "channel": 3,
     "signal": 100, "noise": 50}
  ]})";

// What the card reports about its association, gathered from four records.
struct Link {
  std::uint16_t port;
  MacAddress bssid;
  std::string ssid;
  std::uint16_t channel;
};

class AssociationTest : public ::testing::Test {
 protected:
  // The length passed to get() counts one word more than the data: 2 asks for one word, 4 for the
  // three words of an address, 18 for 17 words of text. Time is virtual, so the four reads
  // describe the same moment.
  Link link() {
    Link l;
    l.port = card_->get(rec::kPortStatus, 2).data.at(0);
    l.bssid = address_from_words(card_->get(rec::kCurrentBssid, 4).data);
    l.ssid = text_from_words(card_->get(rec::kCurrentSsid, 18).data);
    l.channel = card_->get(rec::kCurrentChannel, 2).data.at(0);
    return l;
  }
  // Action 128 makes written records take effect. ASSERT here returns only from this helper; the
  // calling test goes on.
  void apply() { ASSERT_EQ(card_->action(128), status::kSuccess); }

  // The order matters: the emulator and the client need the device root to exist, and destruction
  // in reverse closes the client before the emulator stops.
  rz::testing::TempDeviceRoot root_;
  testing::EmulatorHarness emu_{kTwoAccessPoints};
  std::unique_ptr<testing::DeviceClient> card_ = testing::connected_client();
};

const MacAddress kA1 = {2, 0, 0, 0, 0, 1};
const MacAddress kA2 = {2, 0, 0, 0, 0, 2};

TEST_F(AssociationTest, SearchesThenJoinsTheStrongestMatchingAccessPoint) {
  EXPECT_EQ(link().port, kPortSearching);
  EXPECT_EQ(link().bssid, MacAddress{});
  emu_.advance(200);
  EXPECT_EQ(link().port, kPortSearching) << "still within the search time";
  // 400 ms in all, past the 300 ms search.
  emu_.advance(200);
  const Link l = link();
  EXPECT_EQ(l.port, kPortConnected);
  EXPECT_EQ(l.bssid, kA1) << "Beta is stronger but needs encryption";
  EXPECT_EQ(l.ssid, "Alpha");
  EXPECT_EQ(l.channel, 1);
  // Signal over noise, signal, noise: 110 - 50 = 60.
  EXPECT_EQ(card_->get(rec::kCommunicationsQuality, 4).data, (Words{60, 110, 50}));
  // A code, not the speed itself: A1, which gives no rate, reads 8, and A2 with its 5.5 reads 4 in
  // the next test.
  EXPECT_EQ(card_->get(rec::kCurrentTxRate, 2).data, Words{8});
}

TEST_F(AssociationTest, RoamsWhenItsAccessPointFadesAndFallsOutOfRangeWhenAllVanish) {
  emu_.advance(400);
  ASSERT_EQ(link().bssid, kA1);
  emu_.advance(3000);  // A1 at about 73 raw: weak but heard, A2 not much better yet
  EXPECT_EQ(link().bssid, kA1);
  // Now at 4200 ms: on the line from 60 to 40, A1 has come down to 58, only 8 over its noise of
  // 50.
  emu_.advance(800);  // A1 below 10 dB over its noise, A2 40 dB: roam
  EXPECT_EQ(link().port, kPortConnected);
  EXPECT_EQ(link().bssid, kA2);
  EXPECT_EQ(link().channel, 6);
  EXPECT_EQ(card_->get(rec::kCurrentTxRate, 2).data, Words{4});

  emu_.ok({"remove-station", "02:00:00:00:00:02"});
  // With A2 gone, a level of 40 under a noise of 50 leaves no access point to move to.
  emu_.ok({"level", "02:00:00:00:00:01", "40", "50"});
  emu_.advance(100);
  EXPECT_EQ(link().port, kPortOutOfRange);
  EXPECT_EQ(card_->get(rec::kCommunicationsQuality, 4).data, (Words{0, 0, 0}));
  emu_.advance(1000);
  EXPECT_EQ(link().port, kPortOutOfRange) << "A1 is below its noise";
  emu_.ok({"level", "02:00:00:00:00:01", "100", "50"});
  // Longer than the 300 ms search, so the port has had time to find A1 again.
  emu_.advance(400);
  EXPECT_EQ(link().port, kPortConnected);
  EXPECT_EQ(link().bssid, kA1);
}

TEST_F(AssociationTest, ConfigurationTakesEffectAtApply) {
  emu_.advance(400);
  ASSERT_EQ(link().port, kPortConnected);
  // Written but not applied: nothing changes.
  ASSERT_EQ(card_->put(rec::kRadioEnable, {0}), status::kSuccess);
  // Longer than a search, so a change that took effect without the apply would show by now.
  emu_.advance(500);
  EXPECT_EQ(link().port, kPortConnected);
  apply();
  EXPECT_EQ(link().port, kPortDisabled);
  emu_.advance(1000);
  EXPECT_EQ(link().port, kPortDisabled);
  EXPECT_EQ(card_->get(rec::kRadioStatus, 15).data.at(10), 0x8000) << "ready, radio off";

  ASSERT_EQ(card_->put(rec::kRadioEnable, {1}), status::kSuccess);
  ASSERT_EQ(card_->put(rec::kDesiredSsid, text_words("Gamma")), status::kSuccess);
  apply();
  // Several search times long, so the port is still searching because nothing matches, not because
  // it is too early.
  emu_.advance(2000);
  EXPECT_EQ(link().port, kPortSearching) << "nobody announces Gamma";
  // The radio adds 0x4000 to the 0x8000 seen while it was off, even though no network has been
  // joined.
  EXPECT_EQ(card_->get(rec::kRadioStatus, 15).data.at(10), 0xC000);

  // Beta was passed over in the first test for its encryption; with encryption enabled and its
  // name asked for, it is joined. One apply covers both records.
  ASSERT_EQ(card_->put(rec::kEncryptionEnabled, {1}), status::kSuccess);
  ASSERT_EQ(card_->put(rec::kDesiredSsid, text_words("Beta")), status::kSuccess);
  apply();
  emu_.advance(400);
  EXPECT_EQ(link().bssid, (MacAddress{2, 0, 0, 0, 0, 3}));
}

TEST_F(AssociationTest, PortTypeThreeGoesPeerToPeer) {
  ASSERT_EQ(card_->put(rec::kPortType, {3}), status::kSuccess);
  // The network name is given in the own SSID here, not in the desired SSID that the access point
  // tests use.
  ASSERT_EQ(card_->put(rec::kOwnSsid, text_words("Adhoc")), status::kSuccess);
  apply();
  emu_.advance(400);
  const Link l = link();
  EXPECT_EQ(l.port, kPortPeerToPeer);
  EXPECT_EQ(l.ssid, "Adhoc");
  EXPECT_EQ(l.channel, 3) << "joined the station already running Adhoc";
  EXPECT_EQ(l.bssid, (MacAddress{2, 0, 0, 0, 0, 4}));
}

// Builds a new device root and emulator on each call, so two runs share no state and equal results
// can come only from the emulator repeating itself, jitter included. Sample i is taken at (i + 1)
// * 250 ms.
std::vector<Words> quality_every_quarter_second(int steps) {
  rz::testing::TempDeviceRoot root;
  testing::EmulatorHarness emu{R"({"stations": [{"address": "02:00:00:00:00:01",
      "signal": {"points": [[0, 100], [3000, 60]], "period_ms": 6000, "jitter": 4},
      "noise": {"points": [[0, 50]], "jitter": 2}}]})"};
  auto card = testing::connected_client();
  std::vector<Words> seen;
  for (int i = 0; i < steps; ++i) {
    emu.advance(250);
    seen.push_back(card->get(rec::kCommunicationsQuality, 4).data);
  }
  return seen;
}

TEST(DeterminismTest, TheSameStepsGiveTheSameRecords) {
  // 40 steps make 10000 ms, which goes past the 6000 ms period, so the repeated part of the curve
  // is compared too.
  const auto first = quality_every_quarter_second(40);
  const auto second = quality_every_quarter_second(40);
  EXPECT_EQ(first, second);
  // Keeps the comparison above from passing on constant records. The samples are from 1250 and
  // 1500 ms, where the curve without jitter falls from about 83 to 80.
  EXPECT_NE(first[4], first[5]) << "the levels do move";
}

// Has no emulator of its own, because a test may have to fill the registry before the driver loads
// and reads it.
class RegistryConfigTest : public ::testing::Test {
 protected:
  static void set_text(reg::HKey key, const char16_t* name, std::u16string_view text) {
    std::u16string t(text);
    // The size is in bytes and includes the terminating zero: "Beta" takes (4 + 1) * 2 = 10.
    reg::set_value(key, name, reg::kSz, reinterpret_cast<const std::uint8_t*>(t.c_str()),
                   static_cast<std::uint32_t>((t.size() + 1) * 2));
  }
  static void set_number(reg::HKey key, const char16_t* name, std::uint32_t v) {
    reg::set_value(key, name, reg::kDword, reinterpret_cast<const std::uint8_t*>(&v), 4);
  }
  // Opens the key of one driver instance, creating it if needed; the caller closes it. The
  // instance becomes a single digit, so it must be 0 to 9: 3 gives RZZEB523.
  static reg::HKey parms(int instance) {
    reg::HKey key = 0;
    std::uint32_t disp = 0;
    const std::u16string path =
        u"Comm\\RZZEB52" + std::u16string(1, char16_t(u'0' + instance)) + u"\\Parms";
    EXPECT_EQ(reg::create_key(reg::kLocalMachine, path.c_str(), reg::kAllAccess, &key, &disp),
              reg::kSuccess);
    return key;
  }

  rz::testing::TempDeviceRoot root_;
};

TEST_F(RegistryConfigTest, TheDriverRegistersItsInstanceAndReadsItsKeyWhenItLoads) {
  const reg::HKey key = parms(3);
  set_text(key, u"DesiredSSID", u"Beta");
  set_number(key, u"OwnChannel", 7);
  set_text(key, u"PortType", u"2");    // numbers stored as text read alike
  set_number(key, u"SystemScale", 9);  // out of range: the default
  reg::close_key(key);

  // Started only now, after the key is filled and closed, since the values are read at load. The
  // instance must match the one given to parms().
  testing::EmulatorHarness emu{R"({"driver": {"instance": 3}})"};
  auto card = testing::connected_client();
  EXPECT_EQ(text_from_words(card->get(rec::kDesiredSsid, 18).data), "Beta");
  EXPECT_EQ(card->get(rec::kOwnChannel, 2).data, Words{7});
  EXPECT_EQ(card->get(rec::kPortType, 2).data, Words{2});
  EXPECT_EQ(card->get(rec::kSystemScale, 2).data, Words{1});

  // The same key, read back for the values the driver itself put there.
  reg::HKey k = 0;
  ASSERT_EQ(reg::open_key(reg::kLocalMachine, u"Comm\\RZZEB523\\Parms", reg::kQueryValue, &k),
            reg::kSuccess);
  struct Value {
    const char16_t* name;
    std::uint32_t expected;
  };
  constexpr Value kValues[] = {
      {u"BusType", 8}, {u"DriverVariant", 1}, {u"DriverMajor", 7}, {u"DriverMinor", 62}};
  for (const Value& v : kValues) {
    // Set anew for each value: the sentinels expose a query that succeeds without filling its
    // outputs, and the size is passed by pointer.
    std::uint32_t type = testing::kSentinel, data = testing::kSentinel, size = 4;
    EXPECT_EQ(reg::query_value(k, v.name, &type, reinterpret_cast<std::uint8_t*>(&data), &size),
              reg::kSuccess);
    EXPECT_EQ(type, reg::kDword);
    EXPECT_EQ(data, v.expected);
  }
  reg::close_key(k);
}

TEST_F(RegistryConfigTest, AtApplyOnlyChangedRegistryValuesOverrideWrittenRecords) {
  testing::EmulatorHarness emu;
  auto card = testing::connected_client();
  ASSERT_EQ(card->put(rec::kOwnChannel, {5}), status::kSuccess);
  ASSERT_EQ(card->action(128), status::kSuccess);
  // The registry has no OwnChannel, and nothing in it changed since the load, so the apply keeps
  // the written 5.
  EXPECT_EQ(card->get(rec::kOwnChannel, 2).data, Words{5}) << "unchanged registry leaves it";

  const reg::HKey key = parms(1);
  set_text(key, u"DesiredSSID", u"ANY");
  set_number(key, u"PortType", 3);
  reg::close_key(key);
  // Written after the registry values, yet it loses at the apply: DesiredSSID changed in the
  // registry since the last one, and that counts for more than which was written later.
  ASSERT_EQ(card->put(rec::kDesiredSsid, text_words("Other")), status::kSuccess);
  ASSERT_EQ(card->action(128), status::kSuccess);
  EXPECT_EQ(card->get(rec::kPortType, 2).data, Words{3});
  EXPECT_EQ(text_from_words(card->get(rec::kDesiredSsid, 18).data), "")
      << "\"ANY\" means any network";
  // Values are weighed one by one: changes to two others do not bring OwnChannel back to its
  // default.
  EXPECT_EQ(card->get(rec::kOwnChannel, 2).data, Words{5});
}

}  // namespace
}  // namespace rz::emu
