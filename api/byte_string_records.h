#pragma once
// Records that hold a byte string of some length (byte_string_members.def:
// group addresses, the card information structure, serial number, key
// text, ...): record length = capacity in bytes / 2 + 1, the data the bytes.
// Callers pass a byte buffer and a size in bytes. One read and one write
// implementation walk the rows.

#include <cstdint>
#include <limits>

#include "rzapi.h"

namespace rz::api {

inline constexpr std::uint32_t kAnySize = std::numeric_limits<std::uint32_t>::max();

enum class BytesWrite : std::uint8_t {
  kPlain,
  kKeyMaterial,  // traced as its size only
};

struct BytesGetMember {
  const char* name;
  std::uint16_t record_type;
  std::uint32_t min_size;  // smaller: RZ_INPUT_BUFFER_INSUFFICIENT
  const char* too_small_check;
};

struct BytesSetMember {
  const char* name;
  std::uint16_t record_type;
  std::uint32_t min_size;  // outside min..max: RZ_INVALID_PARAMETER
  std::uint32_t max_size;
  const char* size_check;
  BytesWrite kind;
};

RZRESULT byte_string_read(const BytesGetMember& member, std::uint8_t* Val, std::uint32_t* Size);
RZRESULT byte_string_write(const BytesSetMember& member, const std::uint8_t* Val,
                           std::uint32_t Size);

}  // namespace rz::api
