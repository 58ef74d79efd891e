// The adapter agent against the card emulator with its fault controls.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "monitor/model/record_bytes.h"
#include "monitor/model/tests/monitor_fixture.h"
#include "monitor/model/item_ref.h"
#include "monitor/model/tests/test_objects.h"

namespace rz::model {
namespace {

using testing::MonitorFixture;
using testing::RecordingSink;

constexpr std::uint16_t kPortStatusRecord = 0xFD40;

// Runs the agent against the emulator, whose ctl commands eject the card, force driver results and
// queue notifications. Each test loads the adapters and starts the bus itself, so it can change
// the card's state before that.
class AgentEmulatorTest : public MonitorFixture {
 protected:
  void SetUp() override {
    StartEmulator();
    if (IsSkipped()) return;
  }
  // Reads a record of one data word: 6 bytes with the length and type words. The tests use it to
  // probe whether the agent reaches the card.
  bool ReadPort() {
    std::uint8_t record[6] = {};
    return access_->GetRecord(kPortStatusRecord, record, sizeof record) == S_OK;
  }
  Ref<RecordingSink> notices_{new RecordingSink("notice", nullptr)};
};

// The card is ejected before the adapters are loaded, so the bus starts without a connection.
// Inserting it is not enough; the read works again after the next fast tick.
TEST_F(AgentEmulatorTest, WithoutCardEveryTickTriesAgainAndNothingIsPublished) {
  ASSERT_TRUE(emulator_.ctl({"eject"}));
  LoadAdapters();
  StartBus();
  bus_->Subscribe(notices_.get(), kDriverNotice);
  for (int i = 0; i < 3; ++i) {
    TickFast();
    EXPECT_FALSE(ReadPort());
  }
  EXPECT_TRUE(notices_->items_.empty());
  EXPECT_EQ(rz::adapters::AdapterConnection(rz::adapters::CurrentAdapter()), nullptr);

  ASSERT_TRUE(emulator_.ctl({"insert"}));
  EXPECT_FALSE(ReadPort());  // no tick yet
  TickFast();
  EXPECT_TRUE(ReadPort());
  EXPECT_EQ(LastError(), 0);
}

// A fatal driver result drops the connection and latches the error, which later calls must neither
// clear nor replace until a tick reconnects.
TEST_F(AgentEmulatorTest, FatalResultClosesOnceAndTheNextTickReconnects) {
  LoadAdapters();
  StartBus();
  ASSERT_TRUE(ReadPort());
  ASSERT_TRUE(emulator_.ctl({"force-status", "0xFD40", "70"}));
  EXPECT_FALSE(ReadPort());
  EXPECT_EQ(LastError(), 63);  // 70 is stored as 63
  EXPECT_EQ(rz::adapters::AdapterConnection(rz::adapters::CurrentAdapter()), nullptr);

  // Latched: nothing reaches the driver until a tick reconnects.
  ASSERT_TRUE(emulator_.ctl({"unforce", "all"}));
  EXPECT_FALSE(ReadPort());
  // Unlike the reads and writes around it, Action reports S_OK while the agent is latched, so its
  // result does not reveal a lost connection.
  EXPECT_EQ(access_->Action(6), S_OK);
  rz::driver::LtvBuffer<1> record(0xFC00);
  EXPECT_EQ(access_->PutRecord(record.ltv()), E_FAIL);
  const std::uint8_t frame[4] = {};
  EXPECT_EQ(access_->SendDiagnostic(frame, sizeof frame, 0), E_FAIL);
  // The refused calls have left the first error in place.
  EXPECT_EQ(LastError(), 63);

  TickFast();
  EXPECT_NE(rz::adapters::AdapterConnection(rz::adapters::CurrentAdapter()), nullptr);
  EXPECT_EQ(LastError(), 0);
  EXPECT_TRUE(ReadPort());
}

// Data word 0 numbers the notifications 0 to 11. All twelve reach the sink, but the queue keeps
// ten, so 0 and 1 have fallen out and 2 to 11 remain.
TEST_F(AgentEmulatorTest, TwelveNotificationsLeaveTenQueuedAndAllArePublished) {
  LoadAdapters();
  StartBus();
  for (int i = 0; i < 12; ++i)
    ASSERT_TRUE(emulator_.ctl({"notify", "0x1234", std::to_string(i), "7", "8"}));
  TickFast();  // nobody wants notices: the mailbox is not read
  EXPECT_EQ(agent_->queue_count(), 0u);

  bus_->Subscribe(notices_.get(), kDriverNotice);
  TickFast();
  ASSERT_EQ(notices_->items_.size(), 12u);
  EXPECT_EQ(agent_->queue_count(), 10u);
  for (std::size_t i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    ItemRef<DriverNotice> n(notices_->items_[i].get());
    ASSERT_TRUE(n);
    std::uint16_t type = 0;
    const std::uint8_t* record = nullptr;
    std::uint32_t size = 0;
    n->GetRecordType(&type);
    EXPECT_EQ(type, 0x1234);
    ASSERT_EQ(n->GetRecord(&record), S_OK);
    n->GetRecordSize(&size);
    EXPECT_EQ(size, 10u);  // length word 4: the type word and three data words
    EXPECT_EQ(data_word(record, size, 0), i);
  }

  std::uint8_t buffer[16];
  // The pattern makes visible which bytes a later take leaves alone.
  std::fill(std::begin(buffer), std::end(buffer), 0xAB);
  // A take that finds no match fails, yet still writes an empty record (length word 1, mailbox
  // type) and discards the five oldest entries, 2 to 6.
  EXPECT_EQ(access_->TakeNotice(0x5555, buffer, sizeof buffer, 0), E_FAIL);
  EXPECT_EQ(le16(buffer), 1);
  EXPECT_EQ(le16(buffer + 2), kMailboxRecord);
  EXPECT_EQ(agent_->queue_count(), 5u);

  ASSERT_EQ(access_->TakeNotice(0x1234, buffer, sizeof buffer, 0), S_OK);
  EXPECT_EQ(data_word(buffer, sizeof buffer, 0), 7);  // the oldest of the five left
  EXPECT_EQ(buffer[10], 0xAB);  // only the record's own bytes were copied
  EXPECT_EQ(agent_->queue_count(), 4u);
}

TEST_F(AgentEmulatorTest, TakeNoticeMatchesTheTagOfTestAnswers) {
  LoadAdapters();
  StartBus();
  // Record offset 73 is the high byte of data word 34.
  for (const char* tag_word : {"0x0700", "0x0900"}) {
    std::vector<std::string> args = {"notify", "0x0822"};
    // Data word 34 starts at record offset 4 + 2 * 34 = 72, so 0x0900, low byte first, puts 9 at
    // offset 73.
    for (int w = 0; w < 40; ++w) args.push_back(w == 34 ? tag_word : std::to_string(w));
    ASSERT_TRUE(emulator_.ctl(args));
  }
  std::uint8_t buffer[120] = {};
  // Tag 9 arrived second, so the take has to pass over the answer with tag 7. No tick runs in this
  // test; the take itself must bring the answers in.
  ASSERT_EQ(access_->TakeNotice(kTestAnswerRecord, buffer, sizeof buffer, 9), S_OK);
  EXPECT_EQ(buffer[73], 9);
  EXPECT_EQ(access_->TakeNotice(kTestAnswerRecord, buffer, sizeof buffer, 9), E_FAIL);
  // The answer with tag 7 has survived both the take of its neighbour and the failed one.
  ASSERT_EQ(access_->TakeNotice(kTestAnswerRecord, buffer, sizeof buffer, 7), S_OK);
  EXPECT_EQ(buffer[73], 7);
}

TEST_F(AgentEmulatorTest, MailboxReadReturnsANotificationOfAnyType) {
  LoadAdapters();
  StartBus();
  ASSERT_TRUE(emulator_.ctl({"notify", "0x4321", "5"}));
  std::uint8_t record[20] = {};
  ASSERT_EQ(access_->GetRecord(kMailboxRecord, record, sizeof record), S_OK);
  EXPECT_EQ(le16(record + 2), 0x4321);
  EXPECT_EQ(data_word(record, sizeof record, 0), 5);
  // An empty mailbox still reads with S_OK; the type word, not the result, tells that there was no
  // notification.
  ASSERT_EQ(access_->GetRecord(kMailboxRecord, record, sizeof record), S_OK);
  EXPECT_EQ(le16(record + 2), kMailboxRecord);  // empty now
}

}  // namespace
}  // namespace rz::model
