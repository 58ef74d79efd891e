/*
 * Converts station addresses between text and six bytes. parse_mac settles the layout from the
 * text length first, then reads each byte through hex_byte, and one bad character rejects the
 * whole text.
 */
#include "emulator/mac_address.h"

#include <cstdio>

namespace rz::emu {
namespace {

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads two characters without a bounds check, so the caller must ensure that at + 1 lies inside
// text.
std::optional<std::uint8_t> hex_byte(std::string_view text, std::size_t at) {
  const int hi = hex_value(text[at]);
  const int lo = hex_value(text[at + 1]);
  if (hi < 0 || lo < 0) return std::nullopt;
  return static_cast<std::uint8_t>(hi * 16 + lo);
}

}  // namespace

std::optional<MacAddress> parse_mac(std::string_view text) {
  MacAddress mac{};
  std::size_t step = 0;
  if (text.size() == 12) {
    step = 2;
  } else if (text.size() == 17) {
    step = 3;
    const char sep = text[2];
    if (sep != ':' && sep != '-') return std::nullopt;
    for (std::size_t i = 2; i < text.size(); i += 3) {
      if (text[i] != sep) return std::nullopt;
    }
  } else {
    return std::nullopt;
  }
  // The last byte starts at 5 * 2 = 10 in the plain form and at 5 * 3 = 15 in the separated one.
  for (std::size_t i = 0; i < mac.size(); ++i) {
    const auto b = hex_byte(text, i * step);
    if (!b) return std::nullopt;
    mac[i] = *b;
  }
  return mac;
}

std::string format_mac(const MacAddress& mac) {
  // 17 characters and the terminating zero.
  char buf[18];
  std::snprintf(buf, sizeof buf, "%02x-%02x-%02x-%02x-%02x-%02x", mac[0], mac[1], mac[2], mac[3],
                mac[4], mac[5]);
  return buf;
}

}  // namespace rz::emu
