#pragma once
// Test frames and their answers.
//
// A test frame is a diagnostic message of type 0 whose bytes 12..21 are
// 00 42 AA AA 03 00 60 1D 00 01 (66 bytes from the station monitor, 78 from
// the API library). Byte 0..5: destination (FF..FF: every station that
// answers), 6..11: source, 22: message byte, 23: tag, 24..25: a value,
// 26..: payload.
//
// The answer is notification 0x0822 with length word 126: after the length
// and type words, 250 bytes of "frame data" (a 46-byte receive descriptor,
// then the received frame). Offsets in the frame data (record offset = +4):
//
//     0  2  descriptor status (0)
//     2  4  receive time, emulated ms
//     6  1  noise at this card when the answer arrived, raw
//     7  1  signal at this card, raw
//     8  1  rate code of the answer (100 kbit/s: 10, 20, 55, 110)
//     9  1  0
//    44  2  bytes of frame from offset 46 (204)
//    46  6  destination: the test frame's source
//    52  6  source: the answering station (record offset 56)
//    58  2  length, big-endian: bytes after this field (190)
//    60  8  AA AA 03 00 60 1D 00 01 (record offset 64)
//    68  1  message byte: 1 (answer)
//    69  1  tag copied from the test frame (record offset 73)
//    70  2  the test frame's value copied
//    72 32  station name, zero padded (record offset 76)
//   104  1  signal of this card at the station, raw
//   105  1  noise at the station, raw
//   106  1  the station's channel
//   107  1  rate code at which the station received the test frame
//   108  2  the station's count of test frames received from us (low 16 bits)
//   110  2  0
//   112  4  the station's count of test frames received from us
//   116  4  the station's count of test frames it left unanswered
//   120  2  0
//   122 128 the test frame's payload (from its byte 26) copied, zero padded
//
// Length word 126 suits both consumers: the link test engine accepts answers
// from a length word of 126 (SNAP header at record offset 64 plus 66 words),
// the access-point-name reader from 53, the API library reads 64 words.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "emulator/mailbox.h"
#include "emulator/radio.h"

namespace rz::emu {

inline constexpr std::size_t kAnswerFrameBytes = 250;
inline constexpr std::uint16_t kAnswerLengthWord = 1 + kAnswerFrameBytes / 2;
static_assert(kAnswerLengthWord == 126);

inline constexpr std::uint8_t kTestFrameHeader[10] = {0x00, 0x42, 0xAA, 0xAA, 0x03,
                                                      0x00, 0x60, 0x1D, 0x00, 0x01};

struct TestFrame {
  MacAddress destination{};
  MacAddress source{};
  std::uint8_t message = 0;
  std::uint8_t tag = 0;
  std::uint16_t value = 0;
  std::span<const std::uint8_t> payload;
};

std::optional<TestFrame> parse_test_frame(std::span<const std::uint8_t> frame);

// What the answering station has counted of this card's test frames.
struct PartnerCounts {
  std::uint32_t received = 0;
  std::uint32_t unanswered = 0;
};

struct AnswerInput {
  const TestFrame* frame;
  const Station* station;
  Levels local;   // the station at this card
  Levels remote;  // this card at the station
  std::uint64_t now_ms;
  PartnerCounts counts;
};

Notification build_answer(const AnswerInput& in);

// Even, repeatable loss: of every 100 test frames a station receives it
// leaves `percent` unanswered, spread out. count is 1 for the first frame.
bool loses_frame(std::uint32_t count, std::uint32_t percent);

}  // namespace rz::emu
