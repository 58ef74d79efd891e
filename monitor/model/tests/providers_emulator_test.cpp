// The status providers against the card emulator: what each fast tick
// publishes as the card comes and goes, connects and roams.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "monitor/model/adapter_status_provider.h"
#include "monitor/model/comms_quality.h"
#include "monitor/model/current_bssid.h"
#include "monitor/model/network_name.h"
#include "monitor/model/network_provider.h"
#include "monitor/model/port_info.h"
#include "monitor/model/quality_provider.h"
#include "monitor/model/tests/monitor_fixture.h"
#include "monitor/model/item_ref.h"
#include "monitor/model/tests/test_objects.h"
#include "api/profiles/tests/registry_probe.h"

namespace rz::model {
namespace {

using testing::join;
using testing::MonitorFixture;
using testing::RecordingSink;

// Three access points of one network: Lobby and Annex on channel 1, Lab on
// channel 6.
constexpr char kRoamingScenario[] = R"({
  "description": "roaming between three access points",
  "stations": [
    {"address": "02:52:5a:10:00:01", "kind": "ap", "ssid": "RZNET", "channel": 1,
     "name": "Lobby", "signal": 120, "noise": 50, "rate": 11},
    {"address": "02:52:5a:10:00:03", "kind": "ap", "ssid": "RZNET", "channel": 1,
     "name": "Annex", "signal": 100, "noise": 50, "rate": 11},
    {"address": "02:52:5a:10:00:02", "kind": "ap", "ssid": "RZNET", "channel": 6,
     "name": "Lab", "signal": 80, "noise": 50, "rate": 11}
  ]
})";

class ProvidersTest : public MonitorFixture {
 protected:
  // The providers in the monitor's order, then the window's subscriptions
  // (after Start, as the monitor window makes them).
  void StartMonitor() {
    LoadAdapters();
    bus_->AddProvider(NetworkProvider::Create().get());
    bus_->AddProvider(QualityProvider::Create().get());
    bus_->AddProvider(AdapterStatusProvider::Create().get());
    StartBus();
    for (ItemTypeId t : {kCommsQuality, kPortInfo, kAdapterInfo, kNetworkName, kCurrentBssid})
      bus_->Subscribe(window_.get(), t);
  }
  // "type/state" of every item published since the last call.
  std::string Published() {
    std::vector<std::string> out;
    for (auto& item : window_->items_) {
      ItemTypeId type = -1;
      ItemState state = -1;
      item->GetType(&type);
      item->GetState(&state);
      out.push_back(std::to_string(type) + "/" + std::to_string(state));
    }
    window_->items_.clear();
    return join(out);
  }
  std::string Bssid() {
    for (auto it = window_->items_.rbegin(); it != window_->items_.rend(); ++it) {
      ItemRef<CurrentBssid> b(it->get());
      if (!b) continue;
      std::uint8_t a[6] = {};
      b->GetAddress(a, 6);
      return std::to_string(a[5]);
    }
    return "none";
  }
  std::uint16_t Channel() {
    for (auto it = window_->items_.rbegin(); it != window_->items_.rend(); ++it) {
      ItemRef<PortInfo> p(it->get());
      if (!p) continue;
      std::uint16_t c = 0;
      p->GetChannel(&c);
      return c;
    }
    return 0;
  }
  std::string WriteScenario(const char* text) {
    const auto file = root_.path() / "scenario.json";
    std::ofstream(file) << text;
    return file.string();
  }

  Ref<RecordingSink> window_{new RecordingSink("window", nullptr)};
};

TEST_F(ProvidersTest, WithoutCardTheFirstTickLeavesNoAccessAndLaterTicksAreQuiet) {
  StartEmulator();
  if (IsSkipped()) return;
  ASSERT_TRUE(emulator_.ctl({"eject"}));
  StartMonitor();
  // Each subscription hands over every item of the providers of that type:
  // no access, not available.
  EXPECT_EQ(Published(), "8/1 2/2 3/1 2/2 3/1 10/1 7/1 10/1 7/1");
  TickFast();
  TickSlow();
  TickFast(3);
  EXPECT_EQ(Published(), "");

  Ref<RecordingSink> late(new RecordingSink("late", nullptr));
  bus_->Subscribe(late.get(), kAdapterInfo);
  ASSERT_EQ(late->items_.size(), 2u);  // the provider's AdapterInfo and PortInfo
  ItemState state = -1;
  late->items_[0]->GetState(&state);
  EXPECT_EQ(state, kStateNoAccess);
  late->items_[1]->GetState(&state);
  EXPECT_EQ(state, kStateNotAvailable);
}

TEST_F(ProvidersTest, PortStatusZeroToOneIsPublished) {
  // The driver comes up with the radio off: port status 1.
  rz::profiles::testing::RegistryProbe::set_number(u"Comm\\RZZEB521\\Parms", u"DriverEnable", 0);
  StartEmulator();
  if (IsSkipped()) return;
  ASSERT_TRUE(emulator_.ctl({"unload"}));
  StartMonitor();
  TickFast(2);
  Published();
  ASSERT_TRUE(emulator_.ctl({"load"}));
  TickFast();  // reconnects; the port reads 1 where the copy held 0
  EXPECT_EQ(Published(), "2/0 3/1");
  TickFast();
  EXPECT_EQ(Published(), "");
}

TEST_F(ProvidersTest, RoamingPublishesTheAccessPointAndAChannelChangeOnce) {
  StartEmulator(WriteScenario(kRoamingScenario));
  if (IsSkipped()) return;
  StartMonitor();
  ASSERT_TRUE(emulator_.advance(1000));
  TickFast();
  Published();
  TickFast();
  EXPECT_EQ(Published(), "");

  // Lobby fades: the card roams to Annex on the same channel.
  ASSERT_TRUE(emulator_.ctl({"level", "02:52:5a:10:00:01", "55", "50"}));
  ASSERT_TRUE(emulator_.advance(1000));
  TickFast();
  EXPECT_EQ(Bssid(), "3");
  EXPECT_EQ(Published(), "10/0");  // the name is re-read, and has not changed
  TickFast();
  EXPECT_EQ(Published(), "");

  // Annex fades too: Lab, on channel 6.
  ASSERT_TRUE(emulator_.ctl({"level", "02:52:5a:10:00:03", "55", "50"}));
  ASSERT_TRUE(emulator_.advance(1000));
  TickFast();
  EXPECT_EQ(Channel(), 6);
  EXPECT_EQ(Bssid(), "2");
  const std::string once = Published();
  EXPECT_EQ(std::count(once.begin(), once.end(), '3'), 1) << once;  // one PortInfo
  TickFast();
  EXPECT_EQ(Published(), "");
}

TEST_F(ProvidersTest, QualityFollowsTheSlowTickWhileConnected) {
  StartEmulator(WriteScenario(kRoamingScenario));
  if (IsSkipped()) return;
  StartMonitor();
  ASSERT_TRUE(emulator_.advance(1000));
  TickFast();
  Published();
  TickSlow();
  TickSlow();
  EXPECT_EQ(Published(), "8/0 8/0");  // republished on every read
}

TEST_F(ProvidersTest, IncompatibleFirmwareIsNotReady) {
  StartEmulator();
  if (IsSkipped()) return;
  ASSERT_TRUE(emulator_.ctl({"incompatible", "primary-firmware"}));
  StartMonitor();
  TickFast();
  Ref<RecordingSink> version(new RecordingSink("version", nullptr));
  bus_->Subscribe(version.get(), kAdapterInfo);
  ItemRef<AdapterInfo> info(version->items_.at(0).get());
  ASSERT_TRUE(info);
  ItemState state = -1;
  std::uint16_t code = 0;
  info->GetState(&state);
  info->GetErrorCode(&code);
  EXPECT_EQ(state, kStateNotAvailable);
  EXPECT_EQ(code, 65);
}

TEST_F(ProvidersTest, PeerToPeerReadsTheNameEveryTickButHasNoAccessPoint) {
  rz::profiles::testing::RegistryProbe::set_number(u"Comm\\RZZEB521\\Parms", u"PortType", 3);
  rz::profiles::testing::RegistryProbe::set_text(u"Comm\\RZZEB521\\Parms", u"OwnSSID", u"Picnic");
  StartEmulator();
  if (IsSkipped()) return;
  StartMonitor();
  ASSERT_TRUE(emulator_.advance(1000));
  TickFast();
  std::uint16_t status = 0;
  for (auto& item : window_->items_) {
    ItemRef<PortInfo> port(item.get());
    if (port) port->GetPortStatus(&status);
  }
  EXPECT_EQ(status, kPortPeerToPeer);
  EXPECT_EQ(Bssid(), "0");
  ItemRef<NetworkName> name;
  for (auto& item : window_->items_) {
    ItemRef<NetworkName> n(item.get());
    if (n) name = item.get();
  }
  ASSERT_TRUE(name);
  char16_t text[33] = {};
  ASSERT_EQ(name->GetText(text, 33), S_OK);
  EXPECT_FALSE(std::u16string(text).empty());
  Published();
  TickFast(2);
  EXPECT_EQ(Published(), "");
}

}  // namespace
}  // namespace rz::model
