#pragma once
// The link-test frame that asks a station for its name, sent as a
// diagnostic message of type 0:
//
//   offset  size  content
//    0       6    destination (the station's address)
//    6       6    source (the card's own address)
//   12       2    00 42
//   14       8    AA AA 03 00 60 1D 00 01
//   22      56    zero
//
// The station answers with notification 0x0822, whose data bytes 72 to 103
// hold its name. The header bytes are the ones the access points answer to.

#include <array>
#include <cstddef>
#include <cstdint>

#include "wire/record_types.h"

namespace rz::api {

inline constexpr std::size_t kLinkTestFrameBytes = 78;
inline constexpr std::uint16_t kLinkTestMessageType = 0;
inline constexpr std::uint16_t kLinkTestAnswer = rz::wire::rec::kLinkTestAnswer;
inline constexpr std::uint16_t kLinkTestAnswerLength = 64;  // the record read for the answer
inline constexpr std::size_t kAnswerNameOffset = 72;        // in the answer's data bytes
inline constexpr std::size_t kAnswerNameBytes = 32;

using LinkTestFrame = std::array<std::uint8_t, kLinkTestFrameBytes>;

LinkTestFrame build_link_test_frame(const std::uint8_t (&destination)[6],
                                    const std::uint8_t (&source)[6]);

}  // namespace rz::api
