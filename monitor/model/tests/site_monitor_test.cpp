// The site monitor engine with crafted scan result records.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monitor/model/site_monitor_engine.h"
#include "monitor/model/tests/scripted_agent.h"
#include "monitor/model/tests/test_objects.h"

namespace rz::model {
namespace {

using testing::join;
using testing::MakeNotice;
using testing::put16;
using testing::RecordingSink;
using testing::ScriptedBus;
using testing::TestItem;

struct Station {
  std::uint8_t last_mac_byte;
  const char* ssid;
  std::uint16_t channel;
  std::uint16_t signal;
  // 0xFFFF is the mark for "not set" and so cannot itself be tested as a length.
  std::uint16_t ssid_length_override = 0xFFFF;  // the SSID's own length unless set
};

// A 0xF101 record with the stations and spare bytes after them.
std::vector<std::uint8_t> ScanResult(std::initializer_list<Station> stations, std::size_t spare = 0) {
  const std::size_t bytes = 4 + 50 * stations.size() + spare;
  std::vector<std::uint8_t> r(bytes);
  // The length word leaves itself out: three stations make 154 bytes and a length of 76. The
  // division drops an odd byte, so spare should be even.
  put16(r, 0, static_cast<std::uint16_t>((bytes - 2) / 2));
  put16(r, 2, kScanResultRecord);
  std::size_t at = 4;
  for (const Station& s : stations) {
    // Offsets within the 50 bytes of an entry: channel 0, noise 2, signal 4, address 6 to 11, SSID
    // length 16, SSID 18 to 49.
    put16(r, at + 0, s.channel);
    put16(r, at + 2, 50);  // noise
    put16(r, at + 4, s.signal);
    const std::uint8_t mac[6] = {0x00, 0x60, 0x1D, 0x11, 0x22, s.last_mac_byte};
    std::memcpy(&r[at + 6], mac, 6);
    put16(r, at + 12, 100);
    put16(r, at + 14, 1);
    const std::size_t len = std::strlen(s.ssid);
    put16(r, at + 16, s.ssid_length_override != 0xFFFF ? s.ssid_length_override : static_cast<std::uint16_t>(len));
    // Copies the real text whatever the override says. A text above 32 bytes would run into the
    // next entry, or past the end of the record for the last one.
    std::memcpy(&r[at + 18], s.ssid, len);
    at += 50;
  }
  return r;
}

// "name[mac:channel/signal,...] ..." of a table.
std::string Describe(ScanTable* table) {
  // Each entry also ends in "x" and its seen count, which is 0 for a station found once:
  // "1:11/90x1" is the station with last address byte 1, on channel 11 with signal 90, found again
  // once.
  std::string out;
  Ref<NetworkGroup> group;
  for (HResult hr = table->FirstGroup(group.put()); hr == S_OK; hr = table->NextGroup(group.put())) {
    char16_t name[kGroupSsidUnits] = {};
    group->GetSsid(name, kGroupSsidUnits);
    if (!out.empty()) out += ' ';
    for (const char16_t* c = name; *c; ++c) out += static_cast<char>(*c);
    out += '[';
    Ref<ScanEntry> entry;
    bool first = true;
    for (HResult e = group->FirstEntry(entry.put()); e == S_OK; e = group->NextEntry(entry.put())) {
      std::uint8_t mac[6];
      std::uint16_t channel = 0, signal = 0;
      std::uint32_t seen = 0;
      entry->GetBssid(mac, 6);
      entry->GetChannel(&channel);
      entry->GetSignal(&signal);
      entry->GetSeenCount(&seen);
      if (!first) out += ',';
      first = false;
      out += std::to_string(mac[5]) + ":" + std::to_string(channel) + "/" + std::to_string(signal) +
             "x" + std::to_string(seen);
    }
    out += ']';
  }
  return out;
}

class SiteMonitorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    env.agent->log = &log;
    env.agent->station_range(10);
    env.bus->Subscribe(sink.get(), kScanTable);
    env.bus->AddProvider(engine.get());
  }
  void Deliver(const std::vector<std::uint8_t>& record) {
    Ref<DriverNoticeItem> notice = MakeNotice(record);
    env.bus->Publish(notice.get());
  }

  ScriptedBus env;
  std::vector<std::string> log;
  // The sink writes to the same log as the agent, so one list shows the order of published items
  // and driver calls; a table appears as "dialog:9".
  Ref<RecordingSink> sink{new RecordingSink("dialog", &log)};
  Ref<SiteMonitorEngine> engine = SiteMonitorEngine::Create();
};

TEST_F(SiteMonitorTest, MergesStationsIntoNetworksInFirstSeenOrder) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::uint8_t>> results;
    const char* table;
  };
  // Groups are matched by SSID and entries by address within their group. That is why station 1
  // appears under Office and Guest, and why its Office entry keeps the old values. The 20 spare
  // bytes are less than an entry and are ignored. Lengths 33 and 200 drop the entry, while 32 is
  // accepted for "Ok", whose text ends at the first zero byte.
  const Case kCases[] = {
      {"two access points of one network form one group",
       {ScanResult({{1, "Office", 1, 60}, {2, "Office", 6, 70}})},
       "Office[1:1/60x0,2:6/70x0]"},
      {"a repeated access point keeps one entry with the newest values",
       {ScanResult({{1, "Office", 1, 60}}), ScanResult({{1, "Office", 11, 90}})},
       "Office[1:11/90x1]"},
      {"an access point that changes its name is listed in both groups",
       {ScanResult({{1, "Office", 1, 60}, {3, "Lab", 3, 40}}), ScanResult({{1, "Guest", 1, 61}})},
       "Office[1:1/60x0] Lab[3:3/40x0] Guest[1:1/61x0]"},
      {"three entries and 20 spare bytes give three entries",
       {ScanResult({{1, "A", 1, 1}, {2, "B", 2, 2}, {3, "A", 3, 3}}, 20)},
       "A[1:1/1x0,3:3/3x0] B[2:2/2x0]"},
      {"SSID lengths beyond the 32 bytes of the field are dropped",
       {ScanResult({{1, "Long", 1, 1, 33}, {2, "Long", 2, 2, 200}, {3, "Ok", 3, 3, 32}})},
       "Ok[3:3/3x0]"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    Ref<SiteMonitorEngine> fresh = SiteMonitorEngine::Create();
    // Has to happen before engine is reassigned, because the old pointer is needed to remove it.
    // Left on the bus, the old engine would handle the notices too and keep adding to its own
    // table.
    env.bus->RemoveProvider(engine.get());
    engine = fresh;
    env.bus->AddProvider(engine.get());
    for (const auto& r : c.results) Deliver(r);
    EXPECT_EQ(Describe(engine->table()), c.table);
  }
}

// What a reader that has seen the first groups does with the ones added
// since; the group pointers are the table's own.
TEST_F(SiteMonitorTest, SeekGroupGoesOnFromTheGroupAtAnIndex) {
  Deliver(ScanResult({{1, "A", 1, 1}, {2, "B", 2, 2}}));
  ScanTable* table = engine->table();
  Ref<NetworkGroup> first, second;
  ASSERT_EQ(table->FirstGroup(first.put()), S_OK);
  ASSERT_EQ(table->NextGroup(second.put()), S_OK);
  Deliver(ScanResult({{3, "C", 3, 3}, {1, "A", 1, 4}}));

  Ref<NetworkGroup> group;
  ASSERT_EQ(table->SeekGroup(1, group.put()), S_OK);
  EXPECT_EQ(group.get(), second.get());
  ASSERT_EQ(table->NextGroup(group.put()), S_OK);
  char16_t name[kGroupSsidUnits] = {};
  group->GetSsid(name, kGroupSsidUnits);
  EXPECT_EQ(std::u16string(name), u"C");
  EXPECT_EQ(table->NextGroup(group.put()), E_FAIL);
  EXPECT_EQ(group.get(), nullptr);

  ASSERT_EQ(table->SeekGroup(0, group.put()), S_OK);
  EXPECT_EQ(group.get(), first.get());
  NetworkGroup* sentinel = first.get();
  EXPECT_EQ(table->SeekGroup(3, &sentinel), E_FAIL);
  EXPECT_EQ(sentinel, nullptr) << "past the end the group is cleared";
}

TEST_F(SiteMonitorTest, ScanIsRestartedWithTheSsidRecordOfTheFirmware) {
  struct Case {
    bool readable;
    std::uint16_t top;
    const char* put;
  };
  constexpr Case kCases[] = {{true, 10, "put FC02/18"}, {true, 11, "put FCB2/18"}, {false, 30, "put FC02/18"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.top);
    if (c.readable) env.agent->station_range(c.top);
    else env.agent->remove(0xFD21);
    log.clear();
    Deliver(ScanResult({{1, "Office", 1, 60}}));
    // The table goes out between reading the range and writing the SSID.
    EXPECT_EQ(join(log), std::string("get FD21 dialog:9 ") + c.put + " action 6");
  }
}

TEST_F(SiteMonitorTest, NothingIsHandedOverBeforeTheFirstResult) {
  Ref<RecordingSink> late(new RecordingSink("late", &log));
  env.bus->Subscribe(late.get(), kScanTable);
  // A subscriber normally gets existing items at once, but an engine without results offers none.
  // After one result the next subscriber receives exactly one valid table.
  EXPECT_TRUE(late->items_.empty());
  Deliver(ScanResult({{1, "Office", 1, 60}}));
  Ref<RecordingSink> later(new RecordingSink("later", &log));
  env.bus->Subscribe(later.get(), kScanTable);
  ASSERT_EQ(later->items_.size(), 1u);
  ItemState state = 0x5eed;
  later->items_[0]->GetState(&state);
  EXPECT_EQ(state, kStateValid);
}

TEST_F(SiteMonitorTest, ShortAndLyingRecordsReadOnlyWhatIsHeld) {
  // No whole entry: the table is published unchanged and a scan follows.
  std::vector<std::uint8_t> empty = {25, 0, 0x01, 0xF1};
  // 52 bytes agree with the length word of 25 but leave only 48 for entries, two short of a single
  // one. The scan is restarted all the same, otherwise an empty result would end the scanning.
  empty.resize(52);
  log.clear();
  Deliver(empty);
  EXPECT_EQ(join(log), "get FD21 dialog:9 put FC02/18 action 6");
  EXPECT_EQ(engine->table()->group_count(), 0u);

  // The length word claims three entries; the copy holds one and a half.
  std::vector<std::uint8_t> lying = ScanResult({{1, "A", 1, 1}, {2, "B", 2, 2}});
  lying.resize(4 + 75);
  // 76 is the length of a three-station record, while 79 bytes are held. Only the first entry lies
  // completely inside them and is merged, but the table's last entry count still follows the claim
  // and becomes 3.
  put16(lying, 0, 76);
  Deliver(lying);
  EXPECT_EQ(Describe(engine->table()), "A[1:1/1x0]");
  EXPECT_EQ(engine->table()->last_entry_count_, 3u);
}

TEST_F(SiteMonitorTest, TicksReissueTheScanEveryThirdTick) {
  Ref<TestItem> tick(new TestItem(kTickFast));
  log.clear();
  // Ticks 3 and 6 each issue the scan action, without writing the SSID again and without
  // publishing a table.
  for (int i = 0; i < 6; ++i) env.bus->Publish(tick.get());
  EXPECT_EQ(join(log), "action 6 action 6");
  log.clear();
  env.bus->Publish(tick.get());
  // One tick has passed before this result. Had the count gone on, the second of the next two
  // ticks would have been the third and would have added an action; the log shows only the action
  // that belongs to the result.
  Deliver(ScanResult({{1, "A", 1, 1}}));  // results restart the count
  env.bus->Publish(tick.get());
  env.bus->Publish(tick.get());
  EXPECT_EQ(join(log), "get FD21 dialog:9 put FC02/18 action 6");
  env.bus->Publish(tick.get());
  EXPECT_EQ(log.back(), "action 6");

  log.clear();
  Ref<TestItem> port(new TestItem(kPortInfo));
  // A port item causes the full restart, including the SSID record, but no table is published
  // since no new result came in.
  env.bus->Publish(port.get());  // whatever its state
  EXPECT_EQ(join(log), "get FD21 put FC02/18 action 6");
}

TEST(ScanEntry, TextsOfAnEntry) {
  std::vector<std::uint8_t> r = ScanResult({{0xAB, "Net", 1, 1}});
  r[4 + 6] = 0x0A;
  r[4 + 8] = 0x05;
  // The entry starts behind the four header bytes, so its address begins at r[4 + 6].
  Ref<ScanEntryImpl> entry(new ScanEntryImpl(&r[4]));
  char16_t text[18];
  std::fill(std::begin(text), std::end(text), u'#');
  EXPECT_EQ(entry->FormatBssid(text, 16), E_INVALIDARG);
  ASSERT_EQ(entry->FormatBssid(text, 18), S_OK);
  // The two small values are padded differently: 0x0A in first place prints as "0A", 0x05 in third
  // place as a space and "5". The text always has 17 characters and needs 18 units.
  EXPECT_EQ(std::u16string(text), u"0A-60- 5-11-22-AB");
  // Three letters need four units; a smaller buffer is refused, whereas NetworkNameItem cuts its
  // text to fit.
  EXPECT_EQ(entry->GetSsid(text, 3), E_INVALIDARG);
  ASSERT_EQ(entry->GetSsid(text, 4), S_OK);
  EXPECT_EQ(std::u16string(text), u"Net");
}

}  // namespace
}  // namespace rz::model
