/*
 * Pins the wire format from both sides: the encoders must produce exact bytes, and the decoders
 * must return the same fields from them. Tables of damaged messages then check that a decoder
 * refuses each one, and the last test checks that messages of exactly the maximum size still pass.
 */
#include "platform/device/wire.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace rz::device::wire {
namespace {

// Takes ints so the tables can mix decimal and hex without casts; each value is cut to its low 8
// bits.
std::vector<std::uint8_t> bytes(std::initializer_list<int> list) {
  std::vector<std::uint8_t> v;
  for (int b : list) v.push_back(static_cast<std::uint8_t>(b));
  return v;
}

TEST(Wire, RequestRoundTripKeepsEveryField) {
  const auto in = bytes({0x01, 0x04, 0x02, 0xff});
  const auto out = bytes({9, 8, 7, 6, 5});
  std::vector<std::uint8_t> msg{0xde, 0xad};  // cleared first
  encode_request(msg, 0x170002, in, out);
  // 21 bytes: code 0x170002 with its low byte first, size 4 and the input, then size 5 and the
  // output.
  EXPECT_EQ(msg, bytes({0x02, 0x00, 0x17, 0x00, 4, 0, 0, 0, 0x01, 0x04, 0x02,
                        0xff, 5,    0,    0,    0, 9, 8, 7, 6,    5}));
  const auto view = decode_request(msg);
  ASSERT_TRUE(view);
  EXPECT_EQ(view->code, 0x170002u);
  EXPECT_EQ(std::vector<std::uint8_t>(view->input.begin(), view->input.end()), in);
  EXPECT_EQ(std::vector<std::uint8_t>(view->output.begin(), view->output.end()), out);
}

TEST(Wire, ReplyRoundTripKeepsEveryField) {
  std::vector<std::uint8_t> msg;
  // Two bytes returned out of three: the count may be smaller than the output, which still travels
  // whole.
  encode_reply(msg, false, 2, bytes({0xaa, 0xbb, 0xcc}));
  EXPECT_EQ(msg, bytes({0, 0, 0, 0, 2, 0, 0, 0, 0xaa, 0xbb, 0xcc}));
  const auto view = decode_reply(msg);
  ASSERT_TRUE(view);
  EXPECT_FALSE(view->ok);
  EXPECT_EQ(view->returned, 2u);
  EXPECT_EQ(view->output.size(), 3u);

  // This overwrites the storage that view points into, so view must not be read from here on.
  encode_reply(msg, true, 0, {});
  const auto empty = decode_reply(msg);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->ok);
  EXPECT_TRUE(empty->output.empty());
}

// One row of a refusal table; what names the row in a failure message.
struct BadMessage {
  const char* what;
  std::vector<std::uint8_t> msg;
};

TEST(Wire, DecodeRequestRefusesMalformedMessages) {
  std::vector<std::uint8_t> too_big;  // consistent, but one byte over the limit
  // The three u32 fields take 12 bytes, so 131077 output bytes give 131089, one more than
  // kMaxMessage (131088).
  encode_request(too_big, 1, {}, std::vector<std::uint8_t>(kMaxMessage + 1 - 12, 0));
  // The short rows stop before the 12 bytes of fixed fields are complete. The others have a size
  // that disagrees with the bytes present: "input longer than message" claims 9 input bytes where
  // 14 - 8 - 4 leaves 2.
  const BadMessage cases[] = {
      {"empty", {}},
      {"code only", bytes({1, 0, 0, 0})},
      {"no output size", bytes({1, 0, 0, 0, 0, 0, 0, 0})},
      {"output size cut", bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
      {"input longer than message", bytes({1, 0, 0, 0, 9, 0, 0, 0, 1, 2, 0, 0, 0, 0})},
      {"input size wraps", bytes({1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 0, 0, 0, 0})},
      {"output shorter than m", bytes({1, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 1, 2})},
      {"output longer than m", bytes({1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 2})},
      {"output size wraps", bytes({1, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1})},
      {"larger than any message", too_big},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(decode_request(c.msg));
  }
}

TEST(Wire, DecodeReplyRefusesMalformedMessages) {
  // "flag with high bits" reads as 0x01000001, so a decoder that looked only at the first byte
  // would take it for success.
  const BadMessage cases[] = {
      {"empty", {}},
      {"flag only", bytes({1, 0, 0, 0})},
      {"returned cut", bytes({1, 0, 0, 0, 0, 0, 0})},
      {"flag neither 0 nor 1", bytes({2, 0, 0, 0, 0, 0, 0, 0})},
      {"flag with high bits", bytes({1, 0, 0, 1, 0, 0, 0, 0})},
      {"returned beyond output", bytes({1, 0, 0, 0, 3, 0, 0, 0, 1, 2})},
      {"returned huge", bytes({1, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 1, 2})},
      {"larger than any message", std::vector<std::uint8_t>(kMaxMessage + 1, 0)},  // else valid
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(decode_reply(c.msg));
  }
}

TEST(Wire, LargestMessagesDecode) {
  std::vector<std::uint8_t> msg;
  // Each half is (131088 - 12) / 2 = 65538 bytes, so the request comes to exactly kMaxMessage. The
  // reply below does too, with its 8 bytes of fixed fields.
  const std::vector<std::uint8_t> half((kMaxMessage - 12) / 2, 0x5a);
  encode_request(msg, 7, half, half);
  ASSERT_LE(msg.size(), kMaxMessage);
  EXPECT_TRUE(decode_request(msg));
  encode_reply(msg, true, 0, std::vector<std::uint8_t>(kMaxMessage - 8, 1));
  EXPECT_TRUE(decode_reply(msg));
}

}  // namespace
}  // namespace rz::device::wire
