// The access-point-name provider's schedule and answer recognition, with a
// real fast ticker driven by hand.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monitor/model/ap_name_provider.h"
#include "monitor/model/tests/answering_fixture.h"
#include "monitor/model/tests/test_objects.h"
#include "monitor/model/ticker.h"

namespace rz::model {
namespace {

using testing::AnswerRecord;
using testing::kApAddress;
using testing::kOtherAddress;
using testing::RecordingSink;

class ApNameTest : public testing::AnsweringTest {
 protected:
  void SetUp() override {
    env.bus->AddProvider(ticker.get());
    env.bus->Subscribe(page.get(), kApName);
    env.bus->AddProvider(provider.get());
    page->items_.clear();
  }
  void Connected(const std::uint8_t* ap, ItemState state = kStateValid) {
    // The network provider keeps one item and changes its state.
    std::memcpy(source->record + 4, ap, 6);
    bssid->Set(state);
    env.bus->Publish(bssid.get());
  }
  // The last published name and its state.
  std::u16string Shown(ItemState* state = nullptr) {
    if (page->items_.empty()) return u"<none>";
    auto* name = dynamic_cast<ApName*>(page->items_.back().get());
    char16_t text[kApNameUnits + 1] = {};
    name->GetText(text, kApNameUnits);
    if (state) name->GetState(state);
    return text;
  }
  std::int32_t Ticking() {
    std::int32_t flag = 0x5eed;
    env.bus->HasSubscribers(kTickFast, &flag);
    return flag;
  }

  Ref<Ticker> ticker = Ticker::Create(kTickFast, kTickFastMs, [](TimerTarget*) { return nullptr; });
  Ref<RecordingSink> page{new RecordingSink("page", nullptr)};
  Ref<ApNameProvider> provider = ApNameProvider::Create();
  // Must stay declared before bssid, whose initializer takes source.get().
  Ref<BssidRecord> source{new BssidRecord()};
  Ref<CurrentBssidItem> bssid{new CurrentBssidItem(source.get())};
};

TEST_F(ApNameTest, WithoutAnswerShowsTheAddressAndGivesUpAtTheTenthStep) {
  Connected(kApAddress);
  EXPECT_EQ(env.agent->frames.size(), 1u);  // at once
  const std::size_t kFramesAfterTick[] = {2, 3, 3, 4, 4, 5, 5, 5, 5, 5, 5};
  for (int tick = 1; tick <= 11; ++tick) {
    SCOPED_TRACE(tick);
    ticker->Tick();
    EXPECT_EQ(env.agent->frames.size(), kFramesAfterTick[tick - 1]);
    if (tick == 1) {
      EXPECT_EQ(Shown(), u"<none>");
    }
    if (tick == 2) {
      EXPECT_EQ(Shown(), u"[00-60-1d-aa-0b-01]");
    }
  }
  EXPECT_EQ(Ticking(), 0);
  for (const auto& f : env.agent->frames) EXPECT_EQ(std::memcmp(f.data(), kApAddress, 6), 0);
}

TEST_F(ApNameTest, AnAnswerPublishesTheNameAndStopsAsking) {
  Connected(kApAddress);
  Answers({kOtherAddress, "not-mine"});
  EXPECT_EQ(Shown(), u"<none>");
  Answers({kApAddress, "Hallway AP"});
  ItemState state = 0x5eed;
  EXPECT_EQ(Shown(&state), u"Hallway AP");
  EXPECT_EQ(state, kStateValid);
  EXPECT_EQ(page->items_.size(), 1u);
  EXPECT_EQ(Ticking(), 0);
  for (int i = 0; i < 4; ++i) ticker->Tick();
  EXPECT_EQ(env.agent->frames.size(), 1u);
  EXPECT_EQ(page->items_.size(), 1u);  // the bracketed address never showed
}

TEST_F(ApNameTest, AnswerNamesAreCutAt31Bytes) {
  Connected(kApAddress);
  Answers({kApAddress, "0123456789012345678901234567890123456789"});
  EXPECT_EQ(Shown(), u"0123456789012345678901234567890");
}

TEST_F(ApNameTest, ShortAnswersAreNotRead) {
  Connected(kApAddress);
  struct Case {
    const char* name;
    std::uint16_t length_word;
    std::size_t held;
  };
  constexpr Case kCases[] = {{"length word 52", 52, 130}, {"held only to offset 106", 64, 107}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::vector<std::uint8_t> r = AnswerRecord({kApAddress, "Hallway AP"});
    testing::put16(r, 0, c.length_word);
    r.resize(c.held);
    Answers(r);
    EXPECT_EQ(Shown(), u"<none>");
  }
  std::vector<std::uint8_t> r = AnswerRecord({kApAddress, "Hallway AP"});
  testing::put16(r, 0, 53);
  r.resize(108);
  Answers(r);
  EXPECT_EQ(Shown(), u"Hallway AP");
}

TEST_F(ApNameTest, LostAccessPointKeepsTheProviderWaiting) {
  Connected(kApAddress);
  ticker->Tick();
  EXPECT_EQ(provider->step(), 2);
  Connected(kApAddress, kStateNotAvailable);
  ticker->Tick();
  EXPECT_EQ(provider->step(), 2);  // the held access point is not valid: no step
}

}  // namespace
}  // namespace rz::model
