#include "tools/rzctl/safe_text.h"

#include <langinfo.h>

#include <locale.h>
#include <wchar.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <cwchar>

namespace rzctl {
namespace {

bool g_utf8_terminal = false;

bool continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

bool valid_utf8(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b < 0x80) {
      ++i;
    } else if (const std::size_t n = printable_utf8_length(bytes.substr(i)); n > 0) {
      i += n;
    } else if (b == 0xC2 && i + 1 < bytes.size() &&
               static_cast<unsigned char>(bytes[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(bytes[i + 1]) < 0xA0) {
      i += 2;  // a C1 control: valid UTF-8, escaped on the terminal only
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

void set_utf8_terminal(bool utf8) { g_utf8_terminal = utf8; }

std::string device_terminal_text(std::string_view bytes) {
  return g_utf8_terminal ? terminal_text(json_text(bytes)) : terminal_text(bytes);
}

bool utf8_terminal_from_locale() {
  if (!std::setlocale(LC_CTYPE, "")) return false;
  const char* codeset = nl_langinfo(CODESET);
  // The codeset string belongs to the C library and a later setlocale may overwrite it, so it is
  // compared before the locale goes back to "C".
  const bool utf8 = codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
  // Only the decision is taken from the locale; number formats stay "C".
  std::setlocale(LC_CTYPE, "C");
  return utf8;
}

std::size_t printable_utf8_length(std::string_view bytes) {
  if (bytes.empty()) return 0;
  const auto b0 = static_cast<unsigned char>(bytes[0]);
  std::size_t n = 0;
  std::uint32_t cp = 0;
  // C0 and C1 could only start overlong forms, 80 to BF are continuation bytes and F5 up would lie
  // beyond Unicode, so none of them starts a sequence.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    n = 2, cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 3, cp = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 4, cp = b0 & 0x07;
  } else {
    return 0;
  }
  if (bytes.size() < n) return 0;
  for (std::size_t i = 1; i < n; ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (!continuation(b)) return 0;
    // Each continuation byte adds six bits: E2 82 AC gives 0x02, then 0x82, then 0x20AC.
    cp = cp << 6 | (b & 0x3F);
  }
  // Overlong forms, surrogates, beyond Unicode, and the C1 controls.
  static constexpr std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
  // kLeast is indexed by the sequence length. The last test turns away U+0080 to U+009F, which is
  // why valid_utf8 accepts those pairs in a branch of its own.
  if (cp < kLeast[n] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF || cp < 0xA0) return 0;
  return n;
}

std::string terminal_text(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b == '\\') {
      out += "\\\\";
    } else if (b >= 0x20 && b < 0x7F) {
      out += bytes[i];
    } else if (const std::size_t n = g_utf8_terminal ? printable_utf8_length(bytes.substr(i)) : 0;
               n > 0) {
      out.append(bytes.substr(i, n));
      // The loop's own ++i steps over the last byte of the sequence.
      i += n - 1;
    } else {
      // Room for the backslash, the x, two digits and the terminating zero.
      char esc[5];
      std::snprintf(esc, sizeof esc, "\\x%02x", b);
      out += esc;
    }
  }
  return out;
}

// The columns of the terminal's characters: counted as a UTF-8 locale counts
// them (a wide character two, a combining one none), whatever this
// process's own locale, which stays "C".
std::size_t text_columns(std::string_view shown) {
  static const locale_t utf8 = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  if (utf8 == static_cast<locale_t>(0)) {
    std::size_t columns = 0;
    for (const char c : shown) columns += continuation(static_cast<unsigned char>(c)) ? 0u : 1u;
    return columns;
  }
  const locale_t before = ::uselocale(utf8);
  std::size_t columns = 0;
  std::mbstate_t state{};
  std::size_t i = 0;
  while (i < shown.size()) {
    wchar_t wc = 0;
    const std::size_t n = std::mbrtowc(&wc, shown.data() + i, shown.size() - i, &state);
    if (n == 0 || n == static_cast<std::size_t>(-1) || n == static_cast<std::size_t>(-2)) {
      state = {};
      ++columns;  // a byte that is no character: terminal_text never lets one through
      ++i;
      continue;
    }
    const int w = ::wcwidth(wc);
    columns += w < 0 ? 1u : static_cast<std::size_t>(w);
    i += n;
  }
  ::uselocale(before);
  return columns;
}

std::string padded_text(std::string shown, std::size_t columns) {
  const std::size_t have = text_columns(shown);
  if (have < columns) shown.append(columns - have, ' ');
  return shown;
}

std::string air_json_text(std::string_view bytes) {
  return valid_utf8(bytes) ? std::string(bytes) : json_text(bytes);
}

std::string json_text(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b < 0x80) {
      out += ch;
    } else {
      // Two bytes hold any value from 0x80 to 0xFF: 0xE9 becomes C3 A9.
      out += static_cast<char>(0xC0 | (b >> 6));
      out += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return out;
}

std::string csv_field(const std::string& text) {
  if (text.find_first_of(",\"") == std::string::npos) return text;
  std::string out = "\"";
  for (const char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

std::string hex_text(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const std::uint8_t b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 0x0F];
  }
  return out;
}

std::string mac_text(const std::uint8_t* mac) {
  // Six pairs of digits, five dashes and the terminating zero make 18.
  char buf[18];
  std::snprintf(buf, sizeof buf, "%02x-%02x-%02x-%02x-%02x-%02x", mac[0], mac[1], mac[2], mac[3],
                mac[4], mac[5]);
  return buf;
}

}  // namespace rzctl
