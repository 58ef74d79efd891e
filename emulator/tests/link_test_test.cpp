// Test frames and the answers of the stations that hear them (0x0822).
#include <gtest/gtest.h>

#include "emulator/record_types.h"
#include "emulator/tallies.h"
#include "emulator/tests/emulator_harness.h"
#include "emulator/uil_status.h"
#include "tests/support/temp_device_root.h"

namespace rz::emu {
namespace {

// The stations differ in what decides an answer. Lobby is the access point the card joins, Mute
// does not answer, Away is on another channel, and Lossy drops half its frames and answers late.
// Ursa's remote values differ from its own, so a mix-up of the two directions would show.
constexpr const char* kPartners = R"({
  "stations": [
    {"address": "02:52:5a:10:00:01", "ssid": "RZNET", "channel": 1, "name": "Lobby",
     "signal": 104, "noise": 54, "rate": 11},
    {"address": "02:52:5a:30:00:01", "kind": "peer", "ssid": "P", "channel": 1, "name": "Ursa",
     "signal": 96, "noise": 55, "rate": 5.5, "remote_signal": 90, "remote_noise": 56,
     "remote_rate": 2},
    {"address": "02:52:5a:30:00:02", "kind": "peer", "ssid": "P", "channel": 1, "name": "Mute",
     "answers_link_test": false},
    {"address": "02:52:5a:30:00:03", "kind": "peer", "ssid": "P", "channel": 6, "name": "Away"},
    {"address": "02:52:5a:30:00:04", "kind": "peer", "ssid": "P", "channel": 1, "name": "Lossy",
     "loss_percent": 50, "answer_delay_ms": 20}
  ]})";

const MacAddress kCard = {0x02, 0x52, 0x5a, 0x00, 0x00, 0x01};
const MacAddress kLobby = {0x02, 0x52, 0x5a, 0x10, 0x00, 0x01};
const MacAddress kUrsa = {0x02, 0x52, 0x5a, 0x30, 0x00, 0x01};
// Belongs to no station of the scenario.
const MacAddress kNobody = {0x02, 0x52, 0x5a, 0x77, 0x00, 0x01};
const MacAddress kLossy = {0x02, 0x52, 0x5a, 0x30, 0x00, 0x04};

// Record bytes (length word, type word, data) of a mailbox read.
std::vector<std::uint8_t> record_bytes(const testing::ReadResult& r) {
  // Both words go low byte first, which puts data byte n at record offset n + 4.
  std::vector<std::uint8_t> b = {
      static_cast<std::uint8_t>(r.length), static_cast<std::uint8_t>(r.length >> 8),
      static_cast<std::uint8_t>(r.type), static_cast<std::uint8_t>(r.type >> 8)};
  const auto data = bytes_from_words(r.data);
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

MacAddress mac_at(const std::vector<std::uint8_t>& b, std::size_t at) {
  MacAddress m{};
  std::copy_n(b.begin() + static_cast<std::ptrdiff_t>(at), 6, m.begin());
  return m;
}

class LinkTestTest : public ::testing::Test {
 protected:
  // The client is already connected as a member by then. 400 ms goes past the search time of 300;
  // frames sent before the port has connected get no answer.
  void SetUp() override { emu_.advance(400); }  // connected to Lobby on channel 1

  // The answers now in the mailbox, as the station monitor reads them.
  std::vector<std::vector<std::uint8_t>> answers() {
    std::vector<std::vector<std::uint8_t>> out;
    for (;;) {
      // Each read takes one record out, so a second call returns just what has come since. 1501
      // words is far more than an answer's 126, so none is cut short.
      const auto r = card_->get(rec::kMailbox, 1501);
      // An empty mailbox answers with its own type, which ends the loop.
      if (r.type != rec::kLinkTestAnswer) return out;
      out.push_back(record_bytes(r));
    }
  }

  rz::testing::TempDeviceRoot root_;
  testing::EmulatorHarness emu_{kPartners};
  std::unique_ptr<testing::DeviceClient> card_ = testing::connected_client();
};

TEST_F(LinkTestTest, TheAnswerHasTheLayoutBothConsumersRead) {
  auto frame = testing::test_frame(kLobby, kCard, 0x5C);
  // These two bytes come back in the answer at 70 and 71, next to the tag at 69.
  frame[24] = 0x34;
  frame[25] = 0x12;
  ASSERT_EQ(card_->diag(frame), status::kSuccess);
  EXPECT_TRUE(answers().empty()) << "the answer takes its delay";
  // The clock goes from 400 to 405, which is 0x0195, the time expected low byte first at 2 and 3.
  emu_.advance(5);
  const auto got = answers();
  ASSERT_EQ(got.size(), 1u);

  // 250 bytes are 125 data words; with the type word that makes the 126 in the length word.
  std::vector<std::uint8_t> f(250, 0);  // frame data, from record offset 4
  f[2] = 0x95;                          // received at 405 ms
  f[3] = 0x01;
  f[6] = 54;
  f[7] = 104;
  // The rate is in tenths of a Mbit/s: 11 becomes 110.
  f[8] = 110;
  f[44] = 204;
  // The answer runs the other way from the test frame: the card is now the destination and Lobby
  // the source.
  std::copy(kCard.begin(), kCard.end(), f.begin() + 46);
  std::copy(kLobby.begin(), kLobby.end(), f.begin() + 52);
  f[58] = 0;
  f[59] = 190;
  const std::uint8_t snap[] = {0xAA, 0xAA, 0x03, 0x00, 0x60, 0x1D, 0x00, 0x01};
  std::copy(std::begin(snap), std::end(snap), f.begin() + 60);
  f[68] = 1;
  f[69] = 0x5C;
  f[70] = 0x34;
  f[71] = 0x12;
  const std::string name = "Lobby";
  std::copy(name.begin(), name.end(), f.begin() + 72);
  // Lobby has no remote values in the scenario, so its report repeats the signal, noise and rate
  // seen at the card.
  f[104] = 104;
  f[105] = 54;
  f[106] = 1;
  f[107] = 110;
  f[108] = 1;
  f[112] = 1;
  for (int i = 0; i < 40; ++i) f[122 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  std::vector<std::uint8_t> expected = {126, 0, 0x22, 0x08};
  expected.insert(expected.end(), f.begin(), f.end());
  EXPECT_EQ(got[0], expected);

  // Where the consumers look, in record offsets: the engine finds the SNAP
  // header at 64 and accepts a length word of 126; the name reader wants 53
  // or more, the answering station at 56, the tag at 73, the name at 76.
  const auto& r = got[0];
  EXPECT_TRUE(std::equal(std::begin(snap), std::end(snap), r.begin() + 64));
  EXPECT_GE(r[0], 126);
  EXPECT_EQ(mac_at(r, 56), kLobby);
  EXPECT_EQ(r[73], 0x5C);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&r[76])), "Lobby");
}

TEST_F(LinkTestTest, TheLibrarysShortReadStillHoldsTheName) {
  ASSERT_EQ(card_->diag(testing::test_frame(kLobby, kCard)), status::kSuccess);
  emu_.advance(10);
  // 64 words offered bring 63 data words, or 126 bytes. The name starts at data byte 72, so it
  // fits although the record is longer, and the length word still gives the full 126.
  const auto r = card_->get(rec::kMailbox, 64);
  ASSERT_EQ(r.type, rec::kLinkTestAnswer);
  EXPECT_EQ(r.length, 126);
  const auto data = bytes_from_words(r.data);
  ASSERT_EQ(data.size(), 126u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&data[72])), "Lobby");
}

TEST_F(LinkTestTest, ABroadcastIsAnsweredByEveryStationThatAnswersOnTheChannel) {
  ASSERT_EQ(card_->diag(testing::test_frame(kBroadcast, kCard)), status::kSuccess);
  // Long enough for Lossy, whose answer takes 20 ms and therefore comes last. Mute and Away are
  // missing from the list.
  emu_.advance(30);
  std::vector<std::string> names;
  for (const auto& a : answers()) names.emplace_back(reinterpret_cast<const char*>(&a[76]));
  EXPECT_EQ(names, (std::vector<std::string>{"Lobby", "Ursa", "Lossy"}));
}

TEST_F(LinkTestTest, ThePartnersReportCarriesHowItHeardTheCard) {
  ASSERT_EQ(card_->diag(testing::test_frame(kUrsa, kCard)), status::kSuccess);
  emu_.advance(10);
  const auto got = answers();
  ASSERT_EQ(got.size(), 1u);
  const auto& r = got[0];
  EXPECT_EQ(mac_at(r, 56), kUrsa);
  EXPECT_EQ(r[4 + 6], 55) << "noise at the card";
  EXPECT_EQ(r[4 + 7], 96) << "signal at the card";
  // Answer rate and report rate are both in tenths: 5.5 gives 55 here and the remote rate of 2
  // gives 20 below.
  EXPECT_EQ(r[4 + 8], 55) << "answered at 5.5 Mbit/s";
  EXPECT_EQ(r[4 + 104], 90) << "the card's signal at the partner";
  EXPECT_EQ(r[4 + 105], 56);
  EXPECT_EQ(r[4 + 107], 20) << "test frame received at 2 Mbit/s";
}

TEST_F(LinkTestTest, FramesNobodyHearsGetNoAnswer) {
  ASSERT_EQ(card_->diag(testing::test_frame(kNobody, kCard)), status::kSuccess);
  // Addressed to Lobby but without the test frame header, so it is sent and received but calls for
  // no answer.
  std::vector<std::uint8_t> not_a_test(66, 0);
  std::copy(kLobby.begin(), kLobby.end(), not_a_test.begin());
  ASSERT_EQ(card_->diag(not_a_test), status::kSuccess);
  ASSERT_EQ(card_->diag(testing::test_frame(kLobby, kCard), 1), status::kSuccess)
      << "type 1 is not sent";
  emu_.advance(100);
  EXPECT_TRUE(answers().empty());
  // 57 words offered leave 56 for data, which is 112 bytes or 28 tallies of four bytes.
  const auto tallies = bytes_from_words(card_->get(rec::kTallies, 57).data);
  // Reads the low 16 bits of a tally, enough for the small counts here.
  const auto tally = [&](Tally t) { return tallies[4 * t] | (tallies[4 * t + 1] << 8); };
  // The frames to kNobody and the plain one to Lobby; the type 1 message is in none of these
  // tallies. The retry limit is met by the first, which no station acknowledges, and it is also
  // the one test frame.
  EXPECT_EQ(tally(kTxUnicastFrames), 2);
  EXPECT_EQ(tally(kTxRetryLimitExceeded), 1);
  EXPECT_EQ(tally(kTxTestFrames), 1);
}

TEST_F(LinkTestTest, ALossyPartnerLosesAnEvenShareOfItsFrames) {
  for (int i = 0; i < 10; ++i) {
    ASSERT_EQ(card_->diag(testing::test_frame(kLossy, kCard, static_cast<std::uint8_t>(i))),
              status::kSuccess);
  }
  emu_.advance(50);
  const auto got = answers();
  std::vector<int> tags;
  for (const auto& a : got) tags.push_back(a[73]);
  // At 50 percent the loss alternates, beginning with an answered frame, so the result is exact
  // and repeatable and not a matter of chance.
  EXPECT_EQ(tags, (std::vector<int>{0, 2, 4, 6, 8}));
  const auto& last = got.back();
  // The last answer is to tag 8. By then the partner had received tags 0 to 8, nine frames, and
  // left 1, 3, 5 and 7 unanswered. Tag 9 came later and is not counted, although it was sent
  // before the clock moved.
  EXPECT_EQ(last[4 + 112], 9) << "frames the partner received by then";
  EXPECT_EQ(last[4 + 116], 4) << "of which it left unanswered";
}

TEST(LinkTestOfflineTest, NoFramesGoOutBeforeThePortConnects) {
  rz::testing::TempDeviceRoot root;
  testing::EmulatorHarness emu{kPartners};
  auto card = testing::connected_client();
  // Sent at time 0 while the port is still searching. The message is accepted with success all the
  // same, and nothing reports that no frame went out.
  ASSERT_EQ(card->diag(testing::test_frame(kBroadcast, kCard)), status::kSuccess);
  // Longer than the 20 ms of the slowest answer but short of the 300 ms search, so the port stays
  // unconnected.
  emu.advance(100);
  EXPECT_EQ(card->get(rec::kMailbox, 1501).type, rec::kMailbox);
}

}  // namespace
}  // namespace rz::emu
