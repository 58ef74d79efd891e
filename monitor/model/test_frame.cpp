#include "monitor/model/test_frame.h"

#include <algorithm>
#include <cstring>

#include "monitor/model/record_bytes.h"
#include "wire/record_types.h"

namespace rz::model {

namespace {
constexpr std::uint16_t kOwnAddressRecord = rz::wire::rec::kOwnMacAddress;
constexpr std::uint16_t kFrameMessageType = 0;
}  // namespace

void BuildTestFrame(const std::uint8_t* destination, const std::uint8_t* source,
                    std::uint8_t* frame) {
  // Also supplies the four zero bytes at 22 to 25, which nothing below writes.
  std::memset(frame, 0, kTestFrameSize);
  std::memcpy(frame, destination, kMacSize);
  std::memcpy(frame + 6, source, kMacSize);
  frame[12] = 0x00;
  frame[13] = 0x42;
  std::memcpy(frame + 14, kSnapHeader, sizeof kSnapHeader);
  for (std::uint8_t i = 0; i < 40; ++i) frame[26 + i] = i;
}

bool SendTestFrame(AdapterAccess* agent, const std::uint8_t* destination) {
  std::uint8_t own[10] = {};
  if (agent->GetRecord(kOwnAddressRecord, own, sizeof own) != S_OK) return false;
  std::uint8_t frame[kTestFrameSize];
  // The address follows the length and type words, 4 bytes in.
  BuildTestFrame(destination, own + 4, frame);
  return agent->SendDiagnostic(frame, kTestFrameSize, kFrameMessageType) == S_OK;
}

std::optional<std::size_t> FindAnswerFrame(const std::uint8_t* record, std::size_t size) {
  if (size < 2) return std::nullopt;
  const long span = 2L * le16(record) - 8;  // the search bound, in bytes
  // Record bytes both claimed by the length word and actually held.
  const long held = std::min<long>(2L * le16(record) + 2, static_cast<long>(size));
  auto snap_at = [&](long i) {
    return i + 12 <= held && std::memcmp(record + i + 4, kSnapHeader, sizeof kSnapHeader) == 0;
  };
  long i = 60;  // the usual layout: header at record offset 64
  // With a length word of 64, span is 120 and only the usual place is tested. With 70, span is 132
  // and i can go up to 72; a header found there gives frame 16, and 16 + 126 just fits the 142
  // bytes held.
  if (span > 120) {
    while (i + 60 < span && i + 12 <= held && !snap_at(i)) ++i;
  }
  if (!snap_at(i)) return std::nullopt;
  const long frame = i - 56;
  if (frame + static_cast<long>(answer::kFrameDataSize) > held) return std::nullopt;
  return static_cast<std::size_t>(frame);
}

}  // namespace rz::model
