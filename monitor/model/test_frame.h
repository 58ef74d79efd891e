#pragma once
// The link-test frame sent to other stations, and the answer record that
// comes back (notification 0x0822). The link test engine and the
// access-point-name provider both use them.
//
// Frame (66 bytes): destination, source (the card's own address), 00 42,
// the LLC/SNAP header AA AA 03 00 60 1D 00 01, four zero bytes, 0..39.
//
// Answer record: length and type words, then the received frame behind the
// driver's receive descriptor; the frame data below starts 60 bytes before
// the SNAP header (record offset 4 in the usual layout).

#include <cstddef>
#include <cstdint>
#include <optional>

#include "monitor/model/adapter_access.h"

namespace rz::model {

inline constexpr std::size_t kTestFrameSize = 66;
inline constexpr std::uint8_t kSnapHeader[8] = {0xAA, 0xAA, 0x03, 0x00, 0x60, 0x1D, 0x00, 0x01};
inline constexpr std::uint8_t kBroadcast[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};

// Offsets in the answer's frame data.
namespace answer {
inline constexpr std::size_t kLocalNoise = 6;
inline constexpr std::size_t kLocalSignal = 7;
inline constexpr std::size_t kLocalRate = 8;
inline constexpr std::size_t kDescriptorByte = 9;
inline constexpr std::size_t kDestination = 46;
inline constexpr std::size_t kSource = 52;
inline constexpr std::size_t kSnap = 60;
inline constexpr std::size_t kTag = 69;
inline constexpr std::size_t kName = 72;
inline constexpr std::size_t kNameEnd = 103;  // forced to 0 before the name is used
inline constexpr std::size_t kPartnerSignal = 104;
inline constexpr std::size_t kPartnerNoise = 105;
inline constexpr std::size_t kPartnerByte = 106;
inline constexpr std::size_t kPartnerRate = 107;
inline constexpr std::size_t kFrameDataSize = 126;  // what a result keeps
}  // namespace answer

// Record offsets of the usual layout, as the access-point-name provider and
// TakeNotice read them.
inline constexpr std::size_t kAnswerTagRecordOffset = 73;
inline constexpr std::size_t kAnswerSourceRecordOffset = 56;
inline constexpr std::size_t kAnswerNameRecordOffset = 76;
inline constexpr std::size_t kAnswerNameEndRecordOffset = 107;

void BuildTestFrame(const std::uint8_t* destination, const std::uint8_t* source,
                    std::uint8_t* frame);

// Reads the card's own address (record 0xFC01) and sends the test frame to
// destination with SendDiagnostic (frame, 66, 0). false when the address
// cannot be read or the send failed.
bool SendTestFrame(AdapterAccess* agent, const std::uint8_t* destination);

// Where the frame data of an answer record begins, found by its SNAP header.
// An answer is used only when its SNAP header was found and the record holds
// all 126 bytes of frame data that a result copies, by its length word as
// well as by the size bytes actually held (in the usual layout: a length
// word of at least 64). nullopt otherwise.
std::optional<std::size_t> FindAnswerFrame(const std::uint8_t* record, std::size_t size);

}  // namespace rz::model
