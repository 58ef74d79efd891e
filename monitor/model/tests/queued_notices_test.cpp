// The site monitor and the link test take only notifications posted after
// they began: what the card queued before (the result of a scan another
// program stopped during its wait, answers to the test frames of a link
// test cut short or of the access-point-name provider just taken off the
// bus) is not the answer to their request. First with the real agent over
// an in-process driver whose mailbox the test fills, then against the card
// emulator with the stale notification left by a real request.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "driver/tests/fake_driver.h"
#include "monitor/model/adapter_agent.h"
#include "monitor/model/adapter_status_provider.h"
#include "monitor/model/ap_name_provider.h"
#include "monitor/model/item_ref.h"
#include "monitor/model/link_test_engine.h"
#include "monitor/model/link_test_partner.h"
#include "monitor/model/network_provider.h"
#include "monitor/model/port_info.h"
#include "monitor/model/quality_provider.h"
#include "monitor/model/record_bytes.h"
#include "monitor/model/site_monitor_engine.h"
#include "monitor/model/tests/answer_records.h"
#include "monitor/model/tests/monitor_fixture.h"
#include "monitor/model/tests/test_objects.h"
#include "monitor/model/ticker.h"
#include "platform/os/clock.h"
#include "profiles/adapter_list.h"
#include "api/profiles/registry_layout.h"
#include "api/profiles/tests/registry_probe.h"
#include "tests/support/temp_device_root.h"

namespace rz::model {
namespace {

using testing::Answer;
using testing::AnswerRecord;
using testing::RecordingSink;
using testing::TestItem;

constexpr std::uint8_t kPartner[6] = {0x02, 0x52, 0x5A, 0x10, 0x00, 0x01};
constexpr std::uint8_t kGone[6] = {0x02, 0x52, 0x5A, 0x10, 0x00, 0x02};

// A scan result record with one station.
std::vector<std::uint8_t> ScanResultOf(const std::uint8_t* bssid, const std::string& ssid) {
  std::vector<std::uint8_t> r(4 + kScanEntrySize);
  testing::put16(r, 0, static_cast<std::uint16_t>((r.size() - 2) / 2));
  testing::put16(r, 2, kScanResultRecord);
  std::memcpy(&r[4 + 6], bssid, 6);
  testing::put16(r, 4 + 16, static_cast<std::uint16_t>(ssid.size()));
  std::memcpy(&r[4 + 18], ssid.data(), ssid.size());
  return r;
}

// "SSID aa:bb:cc,..." per network (the last three address bytes), groups
// separated by "; ".
std::string Stations(ScanTable* table) {
  std::string out;
  Ref<NetworkGroup> group;
  for (HResult hr = table->FirstGroup(group.put()); hr == S_OK; hr = table->NextGroup(group.put())) {
    char16_t ssid[kGroupSsidUnits] = {};
    group->GetSsid(ssid, kGroupSsidUnits);
    if (!out.empty()) out += "; ";
    for (const char16_t* c = ssid; *c; ++c) out += static_cast<char>(*c);
    Ref<ScanEntry> entry;
    char sep = ' ';
    for (HResult e = group->FirstEntry(entry.put()); e == S_OK; e = group->NextEntry(entry.put())) {
      std::uint8_t mac[6] = {};
      entry->GetBssid(mac, sizeof mac);
      char text[16];
      std::snprintf(text, sizeof text, "%c%02x:%02x:%02x", sep, mac[3], mac[4], mac[5]);
      out += text;
      sep = ',';
    }
  }
  return out;
}

Ref<PortInfoItem> ConnectedPort() {
  Ref<PortInfoItem> port(new PortInfoItem());
  port->record_[4] = 4;  // connected to an access point
  port->Set(kStateValid);
  return port;
}

// The real agent over an in-process driver that answers no test frame and
// starts no scan: every notification the engines see comes from the
// mailbox the test fills.
class QueuedNoticesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rz::profiles::testing::RegistryProbe::set_number(u"Comm\\RZZEB521\\Parms", u"BusType", 8);
    rz::profiles::testing::RegistryProbe::set_number(u"Comm\\RZZEB521\\Parms", u"APMode", 0);
    driver_.responder = [this](rz::wire::RequestBlock& b) { return Respond(b); };
    ASSERT_EQ(rz::adapters::AdapterListLoad(rz::profiles::kProfileBaseKey, u"ZEB"), 1u);
    bus_->AddProvider(fast_.get());
    bus_->Start();
  }
  void TearDown() override {
    bus_->Stop();
    bus_.reset();
    rz::adapters::AdapterListFree();
  }

  bool Respond(rz::wire::RequestBlock& b) {
    if (b.command != rz::wire::kCmdGetRecord || b.type != kMailboxRecord || mailbox_.empty())
      return driver_.default_reply(b);
    const std::vector<std::uint8_t> r = mailbox_.front();
    mailbox_.pop_front();
    b.status = 0;
    b.length = le16(r.data());
    b.type = le16(r.data() + 2);
    std::memcpy(b.data, r.data() + 4, std::min<std::size_t>(r.size() - 4, sizeof b.data));
    return true;
  }
  void Publish(StatusItem* item) { bus_->Publish(item); }
  void Tick(int n) {
    for (int i = 0; i < n; ++i) fast_->Tick();
  }

  rz::testing::TempDeviceRoot root_;
  rz::os::ScopedTestClock clock_;
  rz::driver::testing::FakeDriver driver_;
  std::deque<std::vector<std::uint8_t>> mailbox_;
  Ref<StatusBus> bus_ = CreateMonitorBus();
  Ref<Ticker> fast_ = Ticker::Create(kTickFast, kTickFastMs, [](TimerTarget*) { return nullptr; });
};

TEST_F(QueuedNoticesTest, LinkTestCountsNoAnswerQueuedBeforeItBegan) {
  // The partner's answers to a link test cut short and to a name request.
  mailbox_ = {AnswerRecord(Answer{kPartner, "Lobby"}), AnswerRecord(Answer{kPartner, "Lobby"})};
  Ref<RecordingSink> dialog(new RecordingSink("dialog", nullptr));
  bus_->Subscribe(dialog.get(), kLinkTestResult);
  Ref<LinkTestEngine> engine = LinkTestEngine::Create();
  bus_->AddProvider(engine.get());
  Publish(CreateLinkTestPartner(kPartner).get());
  Publish(ConnectedPort().get());
  Tick(3);
  EXPECT_GE(engine->counters().sent, 3u);
  EXPECT_EQ(engine->counters().received, 0u);
  EXPECT_TRUE(dialog->items_.empty());
  bus_->RemoveProvider(engine.get());
}

TEST_F(QueuedNoticesTest, SiteMonitorListsNoStationOfAScanBeforeItOpened) {
  // The status page's name provider listens while it asks the access point.
  Ref<RecordingSink> listener(new RecordingSink("names", nullptr));
  bus_->Subscribe(listener.get(), kDriverNotice);
  Tick(1);
  // Queued since that tick's poll: a scan another program stopped, and the
  // answer the listener waits for.
  mailbox_ = {ScanResultOf(kGone, "RZNET"), AnswerRecord(Answer{kPartner, "Lobby"})};
  Ref<RecordingSink> dialog(new RecordingSink("dialog", nullptr));
  bus_->Subscribe(dialog.get(), kScanTable);
  Ref<SiteMonitorEngine> engine = SiteMonitorEngine::Create();
  bus_->AddProvider(engine.get());
  Tick(3);
  EXPECT_EQ(Stations(engine->table()), "");
  EXPECT_TRUE(dialog->items_.empty());
  // Each was still handed, once, to the sink that listened already.
  std::vector<std::uint16_t> types;
  for (const auto& item : listener->items_) {
    ItemRef<DriverNotice> n(item.get());
    std::uint16_t type = 0;
    if (n) n->GetRecordType(&type);
    types.push_back(type);
  }
  EXPECT_EQ(types, (std::vector<std::uint16_t>{kScanResultRecord, kTestAnswerRecord}));
  bus_->RemoveProvider(engine.get());
}

// Against the card emulator (the built-in radio: Lobby and Lab of RZNET,
// Harbor, the peer Ursa), the stale notification left by a real request.
class QueuedNoticesEmulatorTest : public testing::MonitorFixture {
 protected:
  void SetUp() override {
    StartEmulator();
    if (IsSkipped()) return;
    LoadAdapters();
    bus_->AddProvider(NetworkProvider::Create().get());
    bus_->AddProvider(QualityProvider::Create().get());
    bus_->AddProvider(AdapterStatusProvider::Create().get());
    StartBus();
    ASSERT_TRUE(emulator_.advance(1000));  // connected to Lobby
    TickFast();
  }
  void Step() {
    ASSERT_TRUE(emulator_.advance(kTickFastMs));
    TickFast();
  }
  static std::string Mailbox() { return rz::testing::EmulatorProcess::ctl({"mailbox"}).out; }
};

TEST_F(QueuedNoticesEmulatorTest, LinkTestCountsNoAnswerLeftForTheNameProvider) {
  // The status page asks Lobby its name; the Link Test command takes the
  // provider off the bus before the answer was read.
  Ref<ApNameProvider> names = ApNameProvider::Create();
  bus_->AddProvider(names.get());
  ASSERT_TRUE(emulator_.advance(100));
  ASSERT_NE(Mailbox().find("0x0822"), std::string::npos) << Mailbox();
  bus_->RemoveProvider(names.get());

  Ref<LinkTestEngine> engine = LinkTestEngine::Create();
  bus_->AddProvider(engine.get());
  for (int i = 0; i < 4; ++i) Step();
  // Lobby hears and answers every frame, to it or broadcast: once the last
  // answers are read (the agent's part of a tick alone, so no frame goes
  // out), one answer per frame.
  ASSERT_TRUE(emulator_.advance(kTickFastMs));
  Ref<TestItem> tick(new TestItem(kTickFast));
  agent_->OnItem(tick.get());
  EXPECT_GE(engine->counters().sent, 4u);
  EXPECT_EQ(engine->counters().received, engine->counters().sent);
  bus_->RemoveProvider(engine.get());
}

TEST_F(QueuedNoticesEmulatorTest, SiteMonitorListsNoStationOfAScanStoppedBeforeItOpened) {
  // A scan whose caller stopped during its wait leaves its result queued;
  // then Lab goes off the air.
  ASSERT_EQ(access_->Action(6), S_OK);
  ASSERT_TRUE(emulator_.advance(500));
  ASSERT_NE(Mailbox().find("0xF101"), std::string::npos) << Mailbox();
  ASSERT_TRUE(emulator_.ctl({"remove-station", "02:52:5a:10:00:02"}));

  Ref<SiteMonitorEngine> engine = SiteMonitorEngine::Create();
  bus_->AddProvider(engine.get());
  for (int i = 0; i < 3; ++i) Step();
  const std::string stations = Stations(engine->table());
  EXPECT_NE(stations.find("10:00:01"), std::string::npos) << stations;  // Lobby
  EXPECT_EQ(stations.find("10:00:02"), std::string::npos) << stations;  // Lab, gone
  bus_->RemoveProvider(engine.get());
}

}  // namespace
}  // namespace rz::model
