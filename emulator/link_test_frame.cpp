/*
 * Turns raw test frames into TestFrame values and builds the notification that answers one.
 * build_answer starts from a zeroed 250-byte buffer and lets three writers fill separate offset
 * ranges, so bytes that none of them touches stay 0. loses_frame keeps no state and decides from
 * the caller's running count alone.
 */
#include "emulator/link_test_frame.h"

#include <algorithm>
#include <array>

#include "emulator/le.h"
#include "emulator/record_types.h"

namespace rz::emu {
namespace {

constexpr std::size_t kMinTestFrame = 26;
constexpr std::size_t kDescriptorBytes = 46;
constexpr std::size_t kNameBytes = 32;
constexpr std::size_t kPayloadAt = 122;
constexpr std::uint8_t kAnswerMessage = 1;

using Frame = std::array<std::uint8_t, kAnswerFrameBytes>;

std::uint8_t level_byte(int level) { return static_cast<std::uint8_t>(std::clamp(level, 0, 255)); }

void put_mac(Frame& f, std::size_t at, const MacAddress& mac) {
  std::copy(mac.begin(), mac.end(), f.begin() + static_cast<std::ptrdiff_t>(at));
}

void put_descriptor(Frame& f, const AnswerInput& in) {
  le::put32(f, 2, static_cast<std::uint32_t>(in.now_ms));
  f[6] = level_byte(in.local.noise);
  f[7] = level_byte(in.local.signal);
  f[8] = in.station->rate_code;
  le::put16(f, 44, static_cast<std::uint16_t>(kAnswerFrameBytes - kDescriptorBytes));
}

void put_header(Frame& f, const AnswerInput& in) {
  put_mac(f, 46, in.frame->source);
  put_mac(f, 52, in.station->address);
  // 250 - 60 = 190, or 0x00BE, so byte 58 becomes 0x00 and byte 59 becomes 0xBE.
  const auto after_length = static_cast<std::uint16_t>(kAnswerFrameBytes - 60);
  f[58] = static_cast<std::uint8_t>(after_length >> 8);  // 802.3 length is big-endian
  f[59] = static_cast<std::uint8_t>(after_length);
  // Skips the first two pattern bytes: they are the request's length field, and the answer has its
  // own in bytes 58 and 59.
  std::copy(std::begin(kTestFrameHeader) + 2, std::end(kTestFrameHeader), f.begin() + 60);
  f[68] = kAnswerMessage;
  f[69] = in.frame->tag;
  le::put16(f, 70, in.frame->value);
}

void put_partner_report(Frame& f, const AnswerInput& in) {
  const std::string& name = in.station->name;
  // A name over 32 bytes is cut with no terminator; a shorter one keeps the buffer's zeros as
  // padding.
  std::copy_n(name.begin(), std::min(name.size(), kNameBytes), f.begin() + 72);
  f[104] = level_byte(in.remote.signal);
  f[105] = level_byte(in.remote.noise);
  f[106] = static_cast<std::uint8_t>(in.station->channel);
  f[107] = in.station->remote_rate_code.value_or(in.station->rate_code);
  le::put16(f, 108, static_cast<std::uint16_t>(in.counts.received));
  le::put32(f, 112, in.counts.received);
  le::put32(f, 116, in.counts.unanswered);
  // At most 250 - 122 = 128 payload bytes fit. A 66-byte test frame brings 40, and the other 88
  // stay zero.
  const std::size_t n = std::min(in.frame->payload.size(), kAnswerFrameBytes - kPayloadAt);
  std::copy_n(in.frame->payload.begin(), n, f.begin() + kPayloadAt);
}

}  // namespace

std::optional<TestFrame> parse_test_frame(std::span<const std::uint8_t> frame) {
  // Must come first: the reads below use fixed offsets up to byte 25. Exactly 26 bytes is valid
  // and gives an empty payload.
  if (frame.size() < kMinTestFrame) return std::nullopt;
  if (!std::equal(std::begin(kTestFrameHeader), std::end(kTestFrameHeader), frame.begin() + 12)) {
    return std::nullopt;
  }
  TestFrame t;
  std::copy_n(frame.begin(), 6, t.destination.begin());
  std::copy_n(frame.begin() + 6, 6, t.source.begin());
  t.message = frame[22];
  t.tag = frame[23];
  t.value = le::get16(frame, 24);
  // A view into the caller's bytes, not a copy, so those bytes must outlive the TestFrame.
  t.payload = frame.subspan(kMinTestFrame);
  return t;
}

Notification build_answer(const AnswerInput& in) {
  Frame f{};
  put_descriptor(f, in);
  put_header(f, in);
  put_partner_report(f, in);
  return {rec::kLinkTestAnswer, words_from_bytes(f)};
}

bool loses_frame(std::uint32_t count, std::uint32_t percent) {
  if (count == 0 || percent == 0) return false;
  if (percent >= 100) return true;
  // A frame is lost when the whole-number share of losses steps up. At 30 percent, frame 3 gives
  // 60/100 = 0 and 90/100 = 0 and is kept; frame 4 gives 0 and 120/100 = 1 and is lost. The 64-bit
  // product keeps large counts from overflowing.
  const std::uint64_t before = std::uint64_t{count - 1} * percent / 100;
  const std::uint64_t now = std::uint64_t{count} * percent / 100;
  return now > before;
}

}  // namespace rz::emu
