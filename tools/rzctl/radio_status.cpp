#include "tools/rzctl/radio_status.h"

#include <algorithm>

#include "rzapi.h"
#include "wire/record_types.h"

namespace rzctl {
namespace {

constexpr std::uint16_t kRadioStatusRecord = rz::wire::rec::kRadioStatus;
constexpr std::uint16_t kRadioStatusLength = 15;  // 14 data words
constexpr std::size_t kFlagsWord = 10;
constexpr std::size_t kNameBytes = 8;

// The library's answer runs on from ltv into more: ltv has the type word and data[0], more the
// other 13 of the 15 words.
struct RadioStatusRoom {
  RZLtv ltv;
  std::uint16_t more[kRadioStatusLength - 2];
};

}  // namespace

std::optional<RadioStatus> read_radio_status() {
  RadioStatusRoom room{};
  room.ltv.len = kRadioStatusLength;
  room.ltv.type = kRadioStatusRecord;
  if (RZGenericGet(&room.ltv) != RZ_SUCCESS || room.ltv.len < kRadioStatusLength) return std::nullopt;
  // The record's data words, in order, from the first one after the type.
  std::uint16_t words[kRadioStatusLength - 1];
  words[0] = room.ltv.data[0];
  std::copy(std::begin(room.more), std::end(room.more), words + 1);
  RadioStatus s;
  s.flags = words[kFlagsWord];
  // The low byte of a word comes first, so 0x4241 adds "AB". The name ends at a zero byte or after
  // words 0 to 3.
  for (std::size_t i = 0; i < kNameBytes; ++i) {
    const auto b = static_cast<char>((words[i / 2] >> (8 * (i % 2))) & 0xFF);
    if (b == 0) break;
    s.driver_name += b;
  }
  return s;
}

}  // namespace rzctl
