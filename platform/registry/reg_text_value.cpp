#include "platform/registry/reg_text_value.h"

#include <charconv>
#include <cstdio>

#include "platform/registry/registry.h"
#include "platform/text/wide_string.h"

namespace rz::reg::detail {
namespace {

constexpr std::string_view kDwordPrefix = "dword:";
constexpr std::string_view kHexPrefix = "hex:";
constexpr std::string_view kHexTypePrefix = "hex(";

// A whole string of 1 to 8 hex digits.
bool parse_hex32(std::string_view s, std::uint32_t* v) {
  // Eight digits fill 32 bits, so the conversion cannot overflow.
  if (s.empty() || s.size() > 8) return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), *v, 16);
  // The end check refuses trailing characters: "12g" stops at g, and "0x10" stops at x.
  return ec == std::errc{} && p == s.data() + s.size();
}

std::string hex_list(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  // Just large enough for a comma, two digits and the terminator.
  char buf[4];
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::snprintf(buf, sizeof buf, i == 0 ? "%02x" : ",%02x", bytes[i]);
    out += buf;
  }
  return out;
}

rz::Result<std::vector<std::uint8_t>> parse_hex_list(std::string_view s) {
  std::string compact;
  for (char c : s) {
    if (c != ' ' && c != '\t') compact += c;
  }
  std::vector<std::uint8_t> bytes;
  std::string_view rest = compact;
  while (!rest.empty()) {
    const auto comma = rest.find(',');
    const auto item = rest.substr(0, comma);
    std::uint32_t v = 0;
    if (item.size() != 2 || !parse_hex32(item, &v)) {
      return rz::Error{"bad byte \"" + std::string(item) + "\" (two hex digits expected)"};
    }
    bytes.push_back(static_cast<std::uint8_t>(v));
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
    if (rest.empty()) return rz::Error{"byte list ends with a comma"};
  }
  return bytes;
}

// Bytes 41 00 become the unit 0x0041. An odd last byte is dropped, so showable_text() refuses odd
// sizes before calling this.
std::u16string units_of(const std::vector<std::uint8_t>& bytes) {
  std::u16string units;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    units += static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
  }
  return units;
}

// The text of a stored text value when the quoted form shows it exactly:
// whole units, one terminator at the end, no line break, valid UTF-16.
std::optional<std::string> showable_text(const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() < 2 || bytes.size() % 2 != 0) return std::nullopt;
  std::u16string units = units_of(bytes);
  if (units.back() != u'\0') return std::nullopt;
  units.pop_back();
  // The real terminator is gone by now, so a NUL found here is an extra one, which the quoted form
  // would lose. The length 3 is given because the set begins with a NUL and would otherwise count
  // as empty.
  if (units.find_first_of(std::u16string_view(u"\0\r\n", 3)) != std::u16string::npos) {
    return std::nullopt;
  }
  std::string utf8 = rz::text::to_utf8(units);
  // An unpaired surrogate does not survive the trip through UTF-8, so such a value is written as
  // bytes.
  if (rz::text::from_utf8(utf8) != units) return std::nullopt;
  return utf8;
}

}  // namespace

std::string quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    // These escapes make the character visible but are refused by unquote(), so a line that holds
    // one does not import.
    if (const char* escape = uncarried_escape(c)) {
      out += escape;
      continue;
    }
    if (c == '\\' || c == '"') out += '\\';
    out += c;
  }
  return out + '"';
}

const char* uncarried_escape(char c) {
  switch (c) {
    case '\0':
      return "\\0";
    case '\r':
      return "\\r";
    case '\n':
      return "\\n";
    default:
      return nullptr;
  }
}

bool carries_name(std::u16string_view name) {
  return name.find_first_of(std::u16string_view(u"\0\r\n", 3)) == std::u16string_view::npos;
}

rz::Result<Unquoted> unquote(std::string_view s) {
  std::string text;
  for (std::size_t i = 1; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '"') return Unquoted{std::move(text), s.substr(i + 1)};
    if (c == '\\') {
      const char next = i + 1 < s.size() ? s[i + 1] : '\0';
      if (next == '0' || next == 'r' || next == 'n') {
        return rz::Error{"quoted text holds an escaped NUL or line break (\\0, \\r, \\n), which a "
                         "registry name cannot carry"};
      }
      if (next != '\\' && next != '"') {
        return rz::Error{"unknown escape in quoted text (only \\\\ and \\\" are allowed)"};
      }
      ++i;
    }
    text += s[i];
  }
  return rz::Error{"quoted text has no closing quote"};
}

bool utf8_to_utf16(std::string_view s, std::u16string* out) {
  *out = rz::text::from_utf8(s);
  return rz::text::to_utf8(*out) == s;  // malformed input came back as U+FFFD
}

std::string format_data(std::uint32_t type, const std::vector<std::uint8_t>& bytes) {
  char buf[32];
  // Bytes 08 00 00 00 give dword:00000008. A kDword value of another size goes on to the hex(N)
  // form, which keeps its exact length.
  if (type == kDword && bytes.size() == 4) {
    const std::uint32_t v =
        std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
        std::uint32_t{bytes[3]} << 24;
    std::snprintf(buf, sizeof buf, "dword:%08x", v);
    return buf;
  }
  if (type == kSz) {
    if (auto text = showable_text(bytes)) return quote(*text);
  }
  if (type == kBinary) return std::string(kHexPrefix) + hex_list(bytes);
  // The type is written in hex, as parse_data() reads it. Even hex(ffffffff): fits the buffer with
  // room to spare.
  std::snprintf(buf, sizeof buf, "hex(%x):", type);
  return buf + hex_list(bytes);
}

rz::Result<ValueData> parse_data(std::string_view s) {
  ValueData out;
  if (s.starts_with('"')) {
    RZ_TRY_ASSIGN(const Unquoted quoted, unquote(s));
    if (!quoted.rest.empty()) return rz::Error{"unexpected text after the closing quote"};
    std::u16string units;
    if (!utf8_to_utf16(quoted.text, &units)) return rz::Error{"text is not valid UTF-8"};
    units.push_back(u'\0');  // stored with its terminator, as on the device
    for (char16_t u : units) {
      out.bytes.push_back(static_cast<std::uint8_t>(u));
      out.bytes.push_back(static_cast<std::uint8_t>(u >> 8));
    }
    out.type = kSz;
    return out;
  }
  if (s.starts_with(kDwordPrefix)) {
    std::uint32_t v = 0;
    if (!parse_hex32(s.substr(kDwordPrefix.size()), &v)) {
      return rz::Error{"dword needs 1 to 8 hex digits"};
    }
    out.bytes = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                 static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)};
    out.type = kDword;
    return out;
  }
  if (s.starts_with(kHexPrefix)) {
    out.type = kBinary;
    RZ_TRY_ASSIGN(out.bytes, parse_hex_list(s.substr(kHexPrefix.size())));
    return out;
  }
  if (s.starts_with(kHexTypePrefix)) {
    const auto close = s.find("):");
    if (close == std::string_view::npos ||
        !parse_hex32(s.substr(kHexTypePrefix.size(), close - kHexTypePrefix.size()), &out.type)) {
      return rz::Error{"hex(N): needs a type number of 1 to 8 hex digits"};
    }
    RZ_TRY_ASSIGN(out.bytes, parse_hex_list(s.substr(close + 2)));
    return out;
  }
  return rz::Error{"unknown value data (expected \"text\", dword:, hex: or hex(N):)"};
}

}  // namespace rz::reg::detail
