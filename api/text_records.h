#pragma once
// Records that hold a short 8-bit text (text_members.def): record length
// 18, data word 0 the text length in bytes (0 to 32), then 32 bytes of text.
// Callers pass UTF-16 text with a size in characters. One read and one write
// implementation walk the rows.

#include <cstdint>

#include "rzapi.h"

namespace rz::api {

enum class TextRead : std::uint8_t {
  kPlain,
  kCurrentState,  // ends with the nested port-status read
};
enum class TextWrite : std::uint8_t {
  kPlain,
  kPrintableOnly,  // refuses text with unprintable characters
};

struct TextGetMember {
  const char* name;
  std::uint16_t record_type;
  std::uint32_t min_size;  // smallest *Size accepted
  RZRESULT too_small;      // the code for a smaller one
  const char* too_small_check;
  TextRead kind;
};

struct TextSetMember {
  const char* name;
  std::uint16_t record_type;
  RZRESULT too_long;  // the code for Size above 32
  TextWrite kind;
};

RZRESULT text_read(const TextGetMember& member, RZCHAR* Val, std::uint32_t* Size);
RZRESULT text_write(const TextSetMember& member, const RZCHAR* Val, std::uint32_t Size);

}  // namespace rz::api
