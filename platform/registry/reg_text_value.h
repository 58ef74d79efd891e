#pragma once
// The data part of a REGEDIT4 value line ("dword:...", "\"...\"", "hex:...",
// "hex(N):...") and its quoted strings, both ways.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rz::reg::detail {

struct ValueData {
  std::uint32_t type = 0;
  std::vector<std::uint8_t> bytes;
};

// "\"" + text with \\ and \" escaped + "\"".
std::string quote(std::string_view text);
// Reads a quoted string at the start of s (which begins with '"'); *rest is
// what follows the closing quote. false with a reason when malformed.
bool unquote(std::string_view s, std::string* text, std::string_view* rest, std::string* reason);

// UTF-8 to UTF-16, false when the text is not valid UTF-8.
bool utf8_to_utf16(std::string_view s, std::u16string* out);

std::string format_data(std::uint32_t type, const std::vector<std::uint8_t>& bytes);
// Parses the data after '='; false with a reason when malformed.
bool parse_data(std::string_view s, ValueData* out, std::string* reason);

}  // namespace rz::reg::detail
