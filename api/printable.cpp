#include "api/printable.h"

namespace rz::api {

bool is_printable_unit(char16_t c) {
  if (c < 0x20) return false;             // C0 controls, tab and terminator included
  if (c >= 0x7F && c <= 0x9F) return false;  // DEL and the C1 controls
  return true;
}

bool is_printable_text(const char16_t* text, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    if (!is_printable_unit(text[i])) return false;
  }
  return true;
}

}  // namespace rz::api
