/*
 * Turns command-line text into numbers, bytes, MAC addresses and device text, giving nullopt
 * rather than a partial value. The number parsers insist that from_chars stops exactly at the end
 * of the text. parse_mac is built on parse_hex_bytes and narrows what that accepts. No state is
 * shared, so calls may come in any order.
 */
#include "tools/rzctl/values.h"

#include <charconv>

#include "platform/text/wide_string.h"

namespace rzctl {
namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool is_separator(char c) { return c == ' ' || c == ':' || c == '-' || c == ','; }

}  // namespace

std::optional<std::int32_t> parse_int32(std::string_view text) {
  // A bare "0x" is too short for this branch; the decimal one stops at the 'x' and rejects it.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    std::uint32_t v = 0;
    const auto* end = text.data() + text.size();
    const auto r = std::from_chars(text.data() + 2, end, v, 16);
    if (r.ec != std::errc() || r.ptr != end) return std::nullopt;
    // Read as unsigned so that all 32 bits can be given: 0xFFFFFFFF becomes -1.
    return static_cast<std::int32_t>(v);
  }
  // from_chars accepts a leading '-' but no '+'.
  if (text.starts_with('+')) text.remove_prefix(1);
  std::int32_t v = 0;
  const auto* end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, v, 10);
  if (text.empty() || r.ec != std::errc() || r.ptr != end) return std::nullopt;
  return v;
}

std::optional<std::uint32_t> parse_count(std::string_view text, std::uint32_t min,
                                         std::uint32_t max) {
  std::uint32_t v = 0;
  const auto* end = text.data() + text.size();
  const auto r = std::from_chars(text.data(), end, v, 10);
  if (text.empty() || r.ec != std::errc() || r.ptr != end || v < min || v > max)
    return std::nullopt;
  return v;
}

std::optional<Mac> parse_mac(std::string_view text) {
  const auto bytes = parse_hex_bytes(text);
  if (!bytes || bytes->size() != 6) return std::nullopt;
  // parse_hex_bytes also skips blanks and commas, which a MAC address may not contain.
  for (const char c : text) {
    if (c == ' ' || c == ',') return std::nullopt;
  }
  Mac mac{};
  for (std::size_t i = 0; i < 6; ++i) mac[i] = (*bytes)[i];
  return mac;
}

std::optional<std::vector<std::uint8_t>> parse_hex_bytes(std::string_view text) {
  std::vector<std::uint8_t> out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (is_separator(text[i])) {
      ++i;
      continue;
    }
    // Separators are skipped only between pairs: "0a:1b" gives two bytes, "0:a" fails. Empty text
    // gives an empty vector.
    if (i + 1 >= text.size()) return std::nullopt;
    const int hi = hex_digit(text[i]), lo = hex_digit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<std::uint8_t>(hi << 4 | lo));
    i += 2;
  }
  return out;
}

std::optional<std::u16string> device_text(std::string_view utf8) {
  std::u16string text = rz::text::from_utf8(utf8);
  for (const char16_t u : text) {
    // A character beyond U+FFFF arrives as two surrogates, both above 0xFF, so it is refused too.
    if (u > 0xFF) return std::nullopt;
  }
  return text;
}

}  // namespace rzctl
