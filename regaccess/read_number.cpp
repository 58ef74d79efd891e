#include <cstddef>

#include "regaccess/last_result.h"
#include "regaccess/reg_access.h"

namespace rz::regaccess {
namespace {

bool is_blank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// Signed decimal text as the device's C runtime converts it: leading blanks,
// an optional sign, then digits up to the first other character. Wraps
// modulo 2^32 like the device's 32-bit arithmetic instead of overflowing.
std::uint32_t decimal_value(const char16_t* text, std::size_t units) {
  std::size_t i = 0;
  while (i < units && is_blank(text[i])) ++i;
  bool negative = false;
  if (i < units && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  std::uint32_t value = 0;
  for (; i < units && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    value = value * 10u + static_cast<std::uint32_t>(text[i] - u'0');
  }
  return negative ? 0u - value : value;
}

}  // namespace

using detail::record;

std::int32_t reg_read_number(HKey root, const char16_t* key, const char16_t* name,
                             std::uint32_t* out) {
  if (out == nullptr) return 0;
  HKey k = 0;
  if (record(rz::reg::open_key(root, key, rz::reg::kQueryValue, &k)) != rz::reg::kSuccess) {
    return 0;
  }
  // 64 bytes hold any number, as text or as a 32-bit value.
  alignas(char16_t) std::uint8_t data[64] = {};
  std::uint32_t type = rz::reg::kNone;
  std::uint32_t size = sizeof data;
  if (record(rz::reg::query_value(k, name, &type, data, &size)) != rz::reg::kSuccess) {
    record(rz::reg::close_key(k));
    return 0;
  }
  if (type == rz::reg::kSz) {
    *out = decimal_value(reinterpret_cast<const char16_t*>(data), size / 2);
  } else {
    *out = static_cast<std::uint32_t>(data[0]) | static_cast<std::uint32_t>(data[1]) << 8 |
           static_cast<std::uint32_t>(data[2]) << 16 | static_cast<std::uint32_t>(data[3]) << 24;
  }
  record(rz::reg::close_key(k));
  return 1;
}

}  // namespace rz::regaccess
