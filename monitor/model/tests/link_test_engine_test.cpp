// The link test engine with crafted answers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monitor/model/current_bssid.h"
#include "monitor/model/link_test_engine.h"
#include "monitor/model/link_test_partner.h"
#include "monitor/model/port_info.h"
#include "monitor/model/tests/answering_fixture.h"
#include "monitor/model/tests/test_objects.h"

namespace rz::model {
namespace {

using testing::Answer;
using testing::AnswerRecord;
using testing::kApAddress;
using testing::kOtherAddress;
using testing::kOwnAddress;
using testing::RecordingSink;
using testing::TestItem;

constexpr std::uint8_t kRoamed[6] = {0x00, 0x60, 0x1D, 0xAA, 0x00, 0x07};

class LinkTestEngineTest : public testing::AnsweringTest {
 protected:
  void SetUp() override {
    env.bus->Subscribe(dialog.get(), kLinkTestResult);
    env.bus->AddProvider(engine.get());
    Ref<PortInfoItem> port(new PortInfoItem());
    port->record_[4] = 4;  // connected to an access point
    port->Set(kStateValid);
    env.bus->Publish(port.get());
    Choose(kApAddress);
  }
  void Choose(const std::uint8_t* partner) {
    Ref<LinkTestPartner> p = CreateLinkTestPartner(partner);
    env.bus->Publish(p.get());
  }
  void Tick(int n = 1) {
    Ref<TestItem> tick(new TestItem(kTickFast));
    for (int i = 0; i < n; ++i) env.bus->Publish(tick.get());
  }
  LinkTestResult* LastResult() {
    return dialog->items_.empty() ? nullptr : dynamic_cast<LinkTestResult*>(dialog->items_.back().get());
  }
  std::size_t results() const { return dialog->items_.size(); }

  std::vector<std::string> log;
  Ref<RecordingSink> dialog{new RecordingSink("dialog", &log)};
  Ref<LinkTestEngine> engine = LinkTestEngine::Create();
};

TEST_F(LinkTestEngineTest, SendsToThePartnerThenThreeBroadcasts) {
  Tick(6);
  ASSERT_EQ(env.agent->frames.size(), 6u);
  const std::uint8_t* const kExpected[] = {kApAddress, kBroadcast, kBroadcast, kBroadcast, kApAddress, kBroadcast};
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(std::memcmp(env.agent->frames[i].data(), kExpected[i], 6), 0);
  }
  // The frame itself.
  std::vector<std::uint8_t> expected(kTestFrameSize);
  std::memcpy(&expected[0], kApAddress, 6);
  std::memcpy(&expected[6], kOwnAddress, 6);
  expected[13] = 0x42;
  std::memcpy(&expected[14], kSnapHeader, 8);
  for (int i = 0; i < 40; ++i) expected[static_cast<std::size_t>(26 + i)] = static_cast<std::uint8_t>(i);
  EXPECT_EQ(env.agent->frames[0], expected);
  EXPECT_EQ(engine->counters().sent, 6u);
}

TEST_F(LinkTestEngineTest, UnsentFramesAreNotCounted) {
  env.agent->remove(0xFC01);
  Tick(2);
  EXPECT_EQ(engine->counters().sent, 0u);
  env.agent->own_address(kOwnAddress);
  env.agent->send_fails = true;
  Tick();
  EXPECT_EQ(engine->counters().sent, 0u);
  env.agent->send_fails = false;
  Tick();
  ASSERT_EQ(env.agent->frames.size(), 1u);
  EXPECT_EQ(std::memcmp(env.agent->frames[0].data(), kApAddress, 6), 0);  // still the partner's turn
}

TEST_F(LinkTestEngineTest, CountsAnswersOfThePartnerByRate) {
  struct Case {
    std::uint8_t local_rate, partner_rate;
    std::uint32_t local[4], partner[4];
  };
  constexpr Case kCases[] = {
      {55, 80, {0, 0, 1, 0}, {0, 0, 0, 1}},
      {10, 20, {1, 0, 0, 0}, {0, 1, 0, 0}},
      {30, 30, {0, 0, 0, 0}, {0, 0, 0, 0}},
      {50, 110, {0, 0, 1, 0}, {0, 0, 0, 1}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.local_rate));
    Choose(kApAddress);  // resets the counters
    Tick();
    Answers({kApAddress, "ap-one", c.local_rate, c.partner_rate});
    LinkTestResult* r = LastResult();
    ASSERT_NE(r, nullptr);
    ItemState state = 0x5eed;
    std::uint32_t v = 0xdeadbeef;
    r->GetState(&state);
    EXPECT_EQ(state, kStateValid);
    r->GetSent(&v);
    EXPECT_EQ(v, 1u);
    r->GetReceived(&v);
    EXPECT_EQ(v, 1u);
    for (std::uint32_t k = 0; k < 4; ++k) {
      r->GetLocalRateCount(static_cast<RateClass>(k), &v);
      EXPECT_EQ(v, c.local[k]) << "local " << k;
      r->GetPartnerRateCount(static_cast<RateClass>(k), &v);
      EXPECT_EQ(v, c.partner[k]) << "partner " << k;
    }
    char16_t name[64];
    std::uint32_t size = 64;
    r->GetText(name, &size);
    EXPECT_EQ(std::u16string(name), u"ap-one");
    std::uint8_t b = 0;
    r->GetPartnerSignal(&b);
    EXPECT_EQ(b, 80);
    r->GetLocalSignal(&b);
    EXPECT_EQ(b, 90);
  }
}

TEST_F(LinkTestEngineTest, AnswersOfOtherStationsCarryNoCounters) {
  Tick();
  Answers({kOtherAddress, "peer-two"});
  LinkTestResult* r = LastResult();
  ASSERT_NE(r, nullptr);
  ItemState state = 0x5eed;
  r->GetState(&state);
  EXPECT_EQ(state, kStateNotAvailable);
  std::uint32_t v = 0xdeadbeef;
  r->GetSent(&v);
  EXPECT_EQ(v, 0u);
  std::uint8_t mac[6] = {};
  EXPECT_EQ(r->GetPartnerAddress(mac, 5), E_INVALIDARG);
  ASSERT_EQ(r->GetPartnerAddress(mac, 6), S_OK);
  EXPECT_EQ(std::memcmp(mac, kOtherAddress, 6), 0);
  EXPECT_EQ(engine->counters().received, 0u);
}

TEST_F(LinkTestEngineTest, MissingAnswersAreReportedAfterTheFirstAnswer) {
  Tick();
  Answers({kApAddress, "ap"});
  ASSERT_EQ(results(), 1u);
  // Partner frames go out at sent 4, 8, 12: only once sent exceeds
  // received + 3 (two partner frames unanswered) does a report follow.
  Tick(3);
  EXPECT_EQ(results(), 1u);  // broadcasts only
  Tick();                    // sent 5 > 1 + 3
  ASSERT_EQ(results(), 2u);
  LinkTestResult* r = LastResult();
  ItemState state = 0x5eed;
  r->GetState(&state);
  EXPECT_EQ(state, kStateValid);
  std::uint32_t sent = 0, received = 0;
  r->GetSent(&sent);
  r->GetReceived(&received);
  EXPECT_EQ(sent, 5u);
  EXPECT_EQ(received, 1u);
  std::uint8_t mac[6];
  r->GetPartnerAddress(mac, 6);
  EXPECT_EQ(std::memcmp(mac, kApAddress, 6), 0);
  char16_t name[8] = {u'x'};
  std::uint32_t size = 8;
  r->GetText(name, &size);
  EXPECT_EQ(size, 0u);
  Tick(3);
  EXPECT_EQ(results(), 2u);
  Tick();
  EXPECT_EQ(results(), 3u);
}

TEST_F(LinkTestEngineTest, RoamingSwitchesThePartnerAndRestartsTheCounts) {
  Tick(3);
  Ref<BssidRecord> source(new BssidRecord());
  std::memcpy(source->record + 4, kRoamed, 6);
  Ref<CurrentBssidItem> bssid(new CurrentBssidItem(source.get()));
  env.bus->Publish(bssid.get());
  EXPECT_EQ(engine->counters().sent, 0u);
  EXPECT_EQ(std::memcmp(engine->partner(), kRoamed, 6), 0);
  // After three ticks the next frame would have been the last broadcast of the round. It goes to
  // the new access point instead, so the change restarts the order of turns along with the counts.
  Tick();
  EXPECT_EQ(std::memcmp(env.agent->frames.back().data(), kRoamed, 6), 0);
}

TEST_F(LinkTestEngineTest, PortInfoSwitchesTheTicksOnAndOff) {
  struct Step {
    ItemState state;
    std::uint16_t status;
    std::int32_t ticking;
  };
  // Only the item's state decides: state 0 switches on with each of the statuses 1, 3, 4, 5 and 6,
  // while states 1 and 2 switch off. The on steps after the off steps check that the engine
  // subscribes again.
  constexpr Step kSteps[] = {{0, 4, 1}, {0, 5, 1}, {1, 4, 0}, {0, 3, 1}, {2, 6, 0}, {0, 6, 1}, {0, 1, 1}};
  for (const Step& s : kSteps) {
    SCOPED_TRACE(s.status);
    Ref<PortInfoItem> port(new PortInfoItem());
    port->record_[4] = static_cast<std::uint8_t>(s.status);
    port->Set(s.state);
    env.bus->Publish(port.get());
    std::int32_t ticks = 0x5eed, notices = 0x5eed;
    // The dialog subscribes to results only, so these flags reflect the engine's subscriptions.
    // Ticks and notices have to change together.
    env.bus->HasSubscribers(kTickFast, &ticks);
    env.bus->HasSubscribers(kDriverNotice, &notices);
    EXPECT_EQ(ticks, s.ticking);
    EXPECT_EQ(notices, s.ticking);
  }
}

TEST(AnswerSearch, UsesOnlyRecordsThatHoldTheFrameData) {
  constexpr std::uint8_t kSrc[6] = {1, 2, 3, 4, 5, 6};
  struct Case {
    const char* name;
    Answer answer;
    long frame_at;  // -1: refused
  };
  // A length word counts the 16-bit words after itself, so 64 means 130 bytes, the least that is
  // accepted: 63 (128 bytes) and a read cut to 129 bytes are both refused. A descriptor 10 bytes
  // longer moves the frame from 4 to 14. With 40 more it would start at 44, and of the 150 bytes
  // read only 106 would follow, where the shortest accepted record has 126.
  const Case kCases[] = {
      {"usual layout, just long enough (length word 64)", {kSrc}, 4},
      {"usual layout, length word 126", {kSrc, "", 110, 110, 0, 126}, 4},
      {"descriptor 10 bytes longer", {kSrc, "", 110, 110, 10, 200}, 14},
      {"no SNAP header", {kSrc, "", 110, 110, 0, 200, 0, false}, -1},
      {"length word one short", {kSrc, "", 110, 110, 0, 63}, -1},
      {"length word claims more than was read", {kSrc, "", 110, 110, 0, 200, 129}, -1},
      {"header found late, frame data cut", {kSrc, "", 110, 110, 40, 0, 150}, -1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::uint8_t> r = AnswerRecord(c.answer);
    // The search returns an optional offset; an empty one is mapped to -1 so that refusals fit
    // into the same table.
    const auto at = FindAnswerFrame(r.data(), r.size());
    EXPECT_EQ(at ? static_cast<long>(*at) : -1L, c.frame_at);
  }
}

}  // namespace
}  // namespace rz::model
