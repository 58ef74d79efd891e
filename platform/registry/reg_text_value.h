#pragma once
// The data part of a REGEDIT4 value line ("dword:...", "\"...\"", "hex:...",
// "hex(N):...") and its quoted strings, both ways.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"

namespace rz::reg::detail {

struct ValueData {
  std::uint32_t type = 0;
  std::vector<std::uint8_t> bytes;
};

// "\"" + text with \\ and \" escaped + "\"". A NUL or line break (only a
// name read from a hand-edited file holds one) is written as \0, \r, \n, so
// the line stays one line; such a name cannot be imported.
std::string quote(std::string_view text);
// The escape of a character a registry name cannot carry (NUL, CR, LF), or
// nullptr for any other character.
const char* uncarried_escape(char c);
// false for a name with a NUL or a line break: it would not come back from
// the text format (or from a call taking a terminated name) as it is.
bool carries_name(std::u16string_view name);
struct Unquoted {
  std::string text;
  std::string_view rest;  // what follows the closing quote
};
// Reads a quoted string at the start of s (which begins with '"'); an error
// saying what is malformed.
rz::Result<Unquoted> unquote(std::string_view s);

// UTF-8 to UTF-16, false when the text is not valid UTF-8.
bool utf8_to_utf16(std::string_view s, std::u16string* out);

std::string format_data(std::uint32_t type, const std::vector<std::uint8_t>& bytes);
// Parses the data after '='; an error saying what is malformed.
rz::Result<ValueData> parse_data(std::string_view s);

}  // namespace rz::reg::detail
