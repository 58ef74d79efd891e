/*
 * Checks how the adapter turns records, actions and diagnostic messages into request blocks, and
 * how it copies replies back. The fixture opens a context on a fake driver that logs each request
 * in seen and blocks and then lets the responder fill in the reply. The logged block is the
 * request as sent, while ctx_->data_block shows what is left after the call. Tests mark records
 * and the block with known filler values first, so an untouched word can be told from a copied
 * one.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "driver/adapter_context.h"
#include "driver/ltv.h"
#include "driver/requests.h"
#include "driver/tests/fake_driver.h"
#include "driver/uil_codes.h"
#include "platform/os/clock.h"

namespace rz::driver {
namespace {

using testing::FakeDriver;
using testing::kConnectionHandle;
using testing::Seen;
using rz::wire::RequestBlock;

// Larger than the data words the driver answers with (1 to 4096), so a word that still holds it
// was not copied.
constexpr std::uint16_t kSentinelWord = 0xBEEF;
// Two of these bytes read back through sent_word as 0x5A5A.
constexpr std::uint8_t kStaleByte = 0x5A;

template <std::size_t N>
void fill_data(LtvBuffer<N>& rec, std::uint16_t value) {
  for (auto& w : rec.data) w = value;
}

// An opened context whose data block holds stale bytes, so a test can tell
// what a request wrote into it.
class AdapterRequestTest : public ::testing::Test {
 protected:
  // Opening the context talks to the driver too, so the log is cleared afterwards; tests can then
  // compare seen with the one request they make.
  void SetUp() override {
    ASSERT_EQ(adapter_open(u"", u"ZEB", &ctx_), UIL_SUCCESS);
    driver_.seen.clear();
    driver_.blocks.clear();
    std::memset(ctx_->data_block.data, kStaleByte, sizeof ctx_->data_block.data);
  }
  // Runs before the fixture's members are destroyed, so the fake driver and the test clock still
  // exist while the context closes.
  void TearDown() override { adapter_close(&ctx_); }

  // The driver answers record requests with this length, this status and
  // data words 1, 2, 3, ...
  void answer_records(std::uint16_t length, std::uint16_t status) {
    // Captures by value because the responder runs long after answer_records has returned. It
    // overwrites the whole data area, so request words left in the block do not survive the reply.
    driver_.responder = [length, status](RequestBlock& b) {
      b.status = status;
      b.length = length;
      b.type = 0xFC00;
      for (std::size_t i = 0; i < rz::wire::kBlockDataSize / 2; ++i) {
        const auto w = static_cast<std::uint16_t>(i + 1);
        std::memcpy(b.data + 2 * i, &w, 2);
      }
      return true;
    };
  }
  // Reads word i of the latest request as it was before the responder changed the block. At least
  // one request must have been logged.
  std::uint16_t sent_word(std::size_t i) const {
    std::uint16_t w;
    std::memcpy(&w, driver_.blocks.back().data + 2 * i, 2);
    return w;
  }

  FakeDriver driver_;
  rz::os::ScopedTestClock clock_;
  AdapterContext* ctx_ = nullptr;
};

TEST_F(AdapterRequestTest, ReadCopiesNoMoreThanTheRecordHolds) {
  answer_records(5, 0);
  LtvBuffer<4> rec(0xFC00);
  fill_data(rec, kSentinelWord);
  // The length counts the type word as well as the data: 2 means the type and one data word. The
  // reply's length of 5 must not widen this, so data[1] keeps its sentinel.
  rec.head.length = 2;  // room for one data word
  EXPECT_EQ(adapter_get(ctx_, rec.ltv()), UIL_SUCCESS);
  EXPECT_EQ(driver_.seen, (std::vector<Seen>{{rz::wire::kCmdGetRecord, 2, 0xFC00, kConnectionHandle, 0, 1}}));
  EXPECT_EQ(rec.head.length, 5) << "the length the driver reported";
  EXPECT_EQ(rec.data[0], 1);
  EXPECT_EQ(rec.data[1], kSentinelWord);
}

// One read: the room the record offers, the reply, and what must come back. The words filled are
// the smaller of capacity and reply length, less one for the type, and none if either is 0.
// Capacity 6 with reply length 3 gives 2. A status other than success or the length complaint
// leaves the record alone.
struct ReadCase {
  std::uint16_t capacity;       // record length before the read
  std::uint16_t reply_length;
  std::uint16_t reply_status;
  std::int32_t result;
  std::uint16_t words_filled;   // data words the record receives
  bool header_refreshed;
};
constexpr ReadCase kReadCases[] = {
    {1, 5, 0, UIL_SUCCESS, 0, true},          // type only
    {6, 3, 0, UIL_SUCCESS, 2, true},          // shorter reply
    {6, 6, UIL_ERR_LEN, UIL_ERR_LEN, 5, true},  // the length complaint still copies
    {6, 6, UIL_ERR_BUSY, UIL_ERR_BUSY, 0, false},
    {6, 0, 0, UIL_SUCCESS, 0, true},          // length word only
    {0, 4, 0, UIL_SUCCESS, 0, true},
};

TEST_F(AdapterRequestTest, ReadRefreshesTheRecordFromTheReply) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(::testing::Message() << "capacity " << c.capacity << " reply length "
                                      << c.reply_length << " status " << c.reply_status);
    answer_records(c.reply_length, c.reply_status);
    // This type differs from the 0xFC00 in the reply, which makes it visible whether the type word
    // was copied.
    LtvBuffer<8> rec(0x1234);
    fill_data(rec, kSentinelWord);
    rec.head.length = c.capacity;
    EXPECT_EQ(adapter_get(ctx_, rec.ltv()), c.result);
    // The reported length is taken over even when it exceeds the capacity: with capacity 1 and a
    // reply of 5 the record ends up saying 5. A caller must set the length again before using the
    // record for another read.
    EXPECT_EQ(rec.head.length, c.header_refreshed ? c.reply_length : c.capacity);
    // The type comes along with the first data word's room: a reply or a
    // record of length 0 carries the length word alone.
    const bool type_copied = c.header_refreshed && c.capacity != 0 && c.reply_length != 0;
    EXPECT_EQ(rec.head.type, type_copied ? 0xFC00 : 0x1234);
    for (std::uint16_t i = 0; i < 8; ++i) {
      EXPECT_EQ(rec.data[i], i < c.words_filled ? i + 1 : kSentinelWord) << "word " << i;
    }
  }
}

// A read also sends the record's own data words as input, length minus one of them up to ten.
// Length 4 sends 3, and both 11 and 20 send 10.
TEST_F(AdapterRequestTest, ReadSendsAtMostTenInputWords) {
  answer_records(1, 0);
  struct Case {
    std::uint16_t length;
    std::size_t words_sent;
  };
  constexpr Case kCases[] = {{1, 0}, {0, 0}, {4, 3}, {11, 10}, {20, 10}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "record length " << c.length);
    // The previous round's reply has overwritten the block, so the stale bytes are put back before
    // each case.
    std::memset(ctx_->data_block.data, kStaleByte, sizeof ctx_->data_block.data);
    LtvBuffer<20> rec(0xFC00);
    for (std::uint16_t i = 0; i < 20; ++i) rec.data[i] = static_cast<std::uint16_t>(0x100 + i);
    rec.head.length = c.length;
    adapter_get(ctx_, rec.ltv());
    // Just the copied input is limited; the length word itself goes out uncut, since it tells the
    // driver how much room the record has.
    EXPECT_EQ(driver_.seen.back().length, c.length);
    // Looks two words past the limit of ten, so that copying an eleventh word would show.
    for (std::size_t i = 0; i < 12; ++i) {
      EXPECT_EQ(sent_word(i), i < c.words_sent ? 0x100 + i : 0x5A5A) << "word " << i;
    }
  }
}

TEST_F(AdapterRequestTest, ReadWithAnOverlongReplyStaysInsideTheBlock) {
  // A driver that claims more words than a block holds: the record gets the
  // claimed length but only what the block carries.
  answer_records(0xFFFF, 0);
  // Room for 6000 data words, more than the 4096 a block carries, so the block is what limits the
  // copy here and not the record.
  auto rec = std::make_unique<LtvBuffer<6000>>(0xFC00);
  fill_data(*rec, kSentinelWord);
  EXPECT_EQ(adapter_get(ctx_, rec->ltv()), UIL_SUCCESS);
  EXPECT_EQ(driver_.seen.back().length, rz::wire::kMaxRecordLength);
  EXPECT_EQ(rec->head.length, 0xFFFF);
  // Index 4095 is the last word in the block and holds 4096, as answers count from 1. The next
  // word must keep its sentinel.
  EXPECT_EQ(rec->data[4095], 4096);
  EXPECT_EQ(rec->data[4096], kSentinelWord);
}

TEST_F(AdapterRequestTest, ReadDoesNotTestConnectedButNeedsADevice) {
  answer_records(2, 0);
  LtvBuffer<1> rec(0xFC00);
  // A read goes through with connected at 0 as long as the device is open; actions, writes and
  // diagnostic messages are refused in that state.
  ctx_->connected = 0;
  EXPECT_EQ(adapter_get(ctx_, rec.ltv()), UIL_SUCCESS);
  EXPECT_EQ(driver_.seen.size(), 1u);

  ctx_->connected = 1;
  ASSERT_EQ(adapter_disconnect(ctx_), UIL_SUCCESS);
  // Drops anything the disconnect itself sent, so the log below can hold nothing but the read.
  driver_.seen.clear();
  EXPECT_EQ(adapter_get(ctx_, rec.ltv()), UIL_ERR_NO_DRV);
  EXPECT_TRUE(driver_.seen.empty());
}

TEST_F(AdapterRequestTest, WriteCutsTheLengthToOneBlock) {
  // Leaves the block's length as it was sent, so the length that comes back into the record is the
  // one after cutting.
  driver_.responder = [](RequestBlock& b) {
    b.status = 0;
    return true;
  };
  auto rec = std::make_unique<LtvBuffer<5000>>(0xFC81);
  for (std::size_t i = 0; i < 5000; ++i) rec->data[i] = static_cast<std::uint16_t>(i * 3);
  rec->head.length = 5000;
  EXPECT_EQ(adapter_put(ctx_, rec->ltv()), UIL_SUCCESS);
  // 4097 is the type word plus 4096 data words, which are the 8192 bytes compared below. The
  // remaining 904 words of the record are not sent.
  EXPECT_EQ(driver_.seen, (std::vector<Seen>{{rz::wire::kCmdPutRecord, 4097, 0xFC81, kConnectionHandle, 0, 1}}));
  EXPECT_EQ(std::memcmp(driver_.blocks.back().data, rec->data, 8192), 0);
  EXPECT_EQ(rec->head.length, 4097) << "refreshed from the reply as a read is";
}

TEST_F(AdapterRequestTest, WriteSendsLengthMinusOneWords) {
  answer_records(3, 0);
  LtvBuffer<4> rec(0xFC02);
  rec.data[0] = 0x1111;
  rec.data[1] = 0x2222;
  rec.data[2] = 0x3333;
  // Length 3 covers the type and two data words, so 0x3333 stays behind and the third word of the
  // block keeps its stale bytes.
  rec.head.length = 3;
  EXPECT_EQ(adapter_put(ctx_, rec.ltv()), UIL_SUCCESS);
  EXPECT_EQ(sent_word(0), 0x1111);
  EXPECT_EQ(sent_word(1), 0x2222);
  EXPECT_EQ(sent_word(2), 0x5A5A);

  // Length 0 must not wrap around when one is subtracted for the type: no data word is sent.
  rec.head.length = 0;
  std::memset(ctx_->data_block.data, kStaleByte, sizeof ctx_->data_block.data);
  EXPECT_EQ(adapter_put(ctx_, rec.ltv()), UIL_SUCCESS);
  EXPECT_EQ(driver_.seen.back().length, 0);
  EXPECT_EQ(sent_word(0), 0x5A5A);
}

// The block lives as long as the context, so a write has to clear the data bytes it used once the
// call is over.
TEST_F(AdapterRequestTest, WrittenBytesDoNotStayInTheBlock) {
  answer_records(3, 0);
  LtvBuffer<2> rec(0xFCB0);
  rec.data[0] = 0x4B45;  // key material
  rec.data[1] = 0x5953;
  EXPECT_EQ(adapter_put(ctx_, rec.ltv()), UIL_SUCCESS);
  EXPECT_EQ(sent_word(0), 0x4B45) << "sent as given";
  const auto* data = ctx_->data_block.data;
  // The responder put 1 and 2 into these four bytes, so zeros here show that the clearing comes
  // after the driver's reply and not before it.
  EXPECT_TRUE(std::all_of(data, data + 4, [](std::uint8_t b) { return b == 0; }));
}

TEST_F(AdapterRequestTest, ActionCodesOutsideTheAcceptedSetAreRefusedUnsent) {
  struct Case {
    std::uint32_t code;
    bool accepted;
  };
  // 0x10006 has 6, an accepted code, in its low 16 bits. It must be refused, so the test has to be
  // made on the full 32-bit code before it is narrowed to the type word.
  constexpr Case kCases[] = {{4, true},    {6, true},     {11, true},     {12, true},
                             {128, true},  {129, true},   {0, false},     {5, false},
                             {7, false},   {130, false},  {0x10006, false}, {0xFFFFFFFF, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "action " << c.code);
    driver_.seen.clear();
    EXPECT_EQ(adapter_action(ctx_, c.code), c.accepted ? UIL_SUCCESS : UIL_FAILURE);
    if (c.accepted) {
      // An action travels with the full record length of 4097 and carries its code in the type
      // word.
      EXPECT_EQ(driver_.seen, (std::vector<Seen>{{rz::wire::kCmdAction, 4097,
                                                  static_cast<std::uint16_t>(c.code),
                                                  kConnectionHandle, 0, 1}}));
    } else {
      EXPECT_TRUE(driver_.seen.empty());
    }
  }
}

TEST_F(AdapterRequestTest, DiagnosticMessageIsCutToTheBlock) {
  std::vector<std::uint8_t> message(10000);
  for (std::size_t i = 0; i < message.size(); ++i) message[i] = static_cast<std::uint8_t>(i * 7);
  // Kept to show that sending leaves the caller's buffer unchanged.
  const std::vector<std::uint8_t> before(message);
  EXPECT_EQ(adapter_send_diag(ctx_, message.data(), 10000, 0), UIL_SUCCESS);
  // The length of a diagnostic message is in bytes, not words: 10000 is cut to the 8192 bytes of a
  // block.
  EXPECT_EQ(driver_.seen, (std::vector<Seen>{{rz::wire::kCmdSendDiag, 8192, 0, kConnectionHandle, 0, 1}}));
  EXPECT_EQ(std::memcmp(driver_.blocks.back().data, message.data(), 8192), 0);
  EXPECT_EQ(message, before);

  // A null message is still sent, with its length and type as given.
  EXPECT_EQ(adapter_send_diag(ctx_, nullptr, 30, 7), UIL_SUCCESS);
  EXPECT_EQ(driver_.seen.back().length, 30);
  EXPECT_EQ(driver_.seen.back().type, 7);
}

TEST_F(AdapterRequestTest, RequestsReturnTheDriversStatusOrNoDriverWhenTheCallFails) {
  struct Case {
    bool call_ok;
    std::uint16_t status;
    std::int32_t result;
  };
  // Statuses such as 9 and 136 come back unchanged. In the last row the status says success but
  // the call itself failed, and the failed call decides the result.
  constexpr Case kCases[] = {{true, 0, UIL_SUCCESS}, {true, 9, 9}, {true, 136, 136},
                             {false, 0, UIL_ERR_NO_DRV}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "expected " << c.result);
    driver_.responder = [c](RequestBlock& b) {
      b.status = c.status;
      return c.call_ok;
    };
    LtvBuffer<1> rec(0xFC00);
    EXPECT_EQ(adapter_action(ctx_, UIL_ACT_APPLY), c.result);
    EXPECT_EQ(adapter_get(ctx_, rec.ltv()), c.result);
    EXPECT_EQ(adapter_put(ctx_, rec.ltv()), c.result);
    EXPECT_EQ(adapter_send_diag(ctx_, "x", 1, 0), c.result);
  }
}

TEST_F(AdapterRequestTest, StatusIsPresetToZeroAndBytesReturnedComeBack) {
  // A leftover status from an earlier request must not reach the driver or be taken for its
  // answer, so adapter_request clears it before the call.
  ctx_->data_block.status = 0x7777;
  ctx_->data_block.command = rz::wire::kCmdAction;
  // Goes in as the size of the block and comes back as the number of bytes the driver returned.
  std::uint32_t size = rz::wire::kBlockSize;
  EXPECT_EQ(adapter_request(ctx_, &size, &ctx_->data_block), UIL_SUCCESS);
  EXPECT_EQ(driver_.seen.back().status, 0);
  EXPECT_EQ(size, rz::wire::kBlockSize);
  EXPECT_EQ(driver_.malformed, 0);
}

TEST_F(AdapterRequestTest, RequestsOnAContextThatIsNotConnected) {
  ctx_->connected = 0;
  LtvBuffer<1> rec(0xFC00);
  EXPECT_EQ(adapter_action(ctx_, 4), UIL_ERR_NO_DRV);
  EXPECT_EQ(adapter_put(ctx_, rec.ltv()), UIL_ERR_NO_DRV);
  EXPECT_EQ(adapter_send_diag(ctx_, "x", 1, 0), UIL_ERR_NO_DRV);
  EXPECT_TRUE(driver_.seen.empty());
}

// Uses no fixture because these calls are refused on their arguments alone. A null record gives
// UIL_FAILURE even on a context that was never opened, so the argument check comes before any
// check for a driver.
TEST(AdapterRequestArgumentsTest, MissingContextOrRecord) {
  LtvBuffer<1> rec(0xFC00);
  std::uint32_t size = rz::wire::kBlockSize;
  AdapterContext ctx{};
  EXPECT_EQ(adapter_request(nullptr, &size, &ctx.data_block), UIL_FAILURE);
  EXPECT_EQ(adapter_action(nullptr, 4), UIL_FAILURE);
  EXPECT_EQ(adapter_get(nullptr, rec.ltv()), UIL_FAILURE);
  EXPECT_EQ(adapter_get(&ctx, nullptr), UIL_FAILURE);
  EXPECT_EQ(adapter_put(nullptr, rec.ltv()), UIL_FAILURE);
  EXPECT_EQ(adapter_put(&ctx, nullptr), UIL_FAILURE);
  EXPECT_EQ(adapter_send_diag(nullptr, "x", 1, 0), UIL_FAILURE);
}

}  // namespace
}  // namespace rz::driver
