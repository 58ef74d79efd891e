#pragma once
// One % directive of a wide format, taken apart without touching the
// arguments, so that the formatter knows the whole directive (and whether it
// is complete and known) before it consumes anything from the va_list.

#include <cstddef>

namespace rz::text::detail {

enum class Length { kNone, kShort, kLong, kLongLong };

struct Directive {
  bool left = false;   // '-'
  bool plus = false;   // '+'
  bool space = false;  // ' '
  bool zero = false;   // '0'
  bool alt = false;    // '#'
  bool width_star = false;
  int width = 0;
  bool has_precision = false;
  bool precision_star = false;
  int precision = 0;
  Length length = Length::kNone;
  char16_t conversion = 0;  // 0 when the format ended inside the directive
  std::size_t units = 0;    // units of the directive text, the '%' included
};

// p points at a '%'. Never reads past the format's terminator.
Directive parse_directive(const char16_t* p);

// True for the conversion letters the formatter implements.
bool is_known_conversion(char16_t c);

}  // namespace rz::text::detail
