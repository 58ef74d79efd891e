// The notification mailbox (record 0x0820).
#include <gtest/gtest.h>

#include "emulator/record_types.h"
#include "emulator/tests/emulator_harness.h"
#include "emulator/uil_status.h"
#include "tests/support/temp_device_root.h"

namespace rz::emu {
namespace {

class MailboxTest : public ::testing::Test {
 protected:
  rz::testing::TempDeviceRoot root_;
  // A limit of 3 lets a few notifications overflow the queue.
  testing::EmulatorHarness emu_{R"({"driver": {"mailbox_limit": 3}})"};
  std::unique_ptr<testing::DeviceClient> card_ = testing::connected_client();
};

TEST_F(MailboxTest, EmptyMailboxAnswersItsOwnType) {
  const auto r = card_->get(rec::kMailbox, 801);
  EXPECT_EQ(r.status, status::kSuccess);
  EXPECT_EQ(r.type, rec::kMailbox);
  // The length counts the type word alone, so no data follows.
  EXPECT_EQ(r.length, 1);
  EXPECT_TRUE(r.data.empty());
}

TEST_F(MailboxTest, NotificationsComeOldestFirstWithTheirOwnTypes) {
  emu_.ok({"notify", "0xF102", "1", "2"});
  emu_.ok({"notify", "0x0822", "7"});
  struct Expect {
    std::uint16_t type;
    Words data;
  };
  // The last entry is the empty mailbox, which shows that nothing else was queued.
  const Expect expected[] = {{0xF102, {1, 2}}, {0x0822, {7}}, {rec::kMailbox, {}}};
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.type);
    const auto r = card_->get(rec::kMailbox, 1501);
    EXPECT_EQ(r.type, e.type);
    EXPECT_EQ(r.length, e.data.size() + 1);
    EXPECT_EQ(r.data, e.data);
  }
}

TEST_F(MailboxTest, AReadShorterThanTheNotificationStillTakesIt) {
  emu_.ok({"notify", "0xF102", "1", "2", "3", "4"});
  // Two words offered bring one data word, but the length tells the full 4 + 1 = 5. The reader can
  // see that it lost something, yet the next read finds the mailbox empty: the rest is gone.
  const auto r = card_->get(rec::kMailbox, 2);
  EXPECT_EQ(r.length, 5);
  EXPECT_EQ(r.data, Words{1});
  EXPECT_EQ(card_->get(rec::kMailbox, 10).type, rec::kMailbox);
}

TEST_F(MailboxTest, TheQueueIsBoundedAndDropsTheOldest) {
  for (int i = 1; i <= 5; ++i) emu_.ok({"notify", "0xF102", std::to_string(i)});
  // Five come in and three fit, so 1 and 2 are dropped and 3, 4 and 5 remain in order.
  EXPECT_NE(emu_.ok({"status"}).find("mailbox: 3 pending (limit 3, 2 dropped)"), std::string::npos);
  for (std::uint16_t expected : std::initializer_list<std::uint16_t>{3, 4, 5}) {
    SCOPED_TRACE(expected);
    EXPECT_EQ(card_->get(rec::kMailbox, 10).data, Words{expected});
  }
  EXPECT_EQ(card_->get(rec::kMailbox, 10).type, rec::kMailbox);
}

}  // namespace
}  // namespace rz::emu
