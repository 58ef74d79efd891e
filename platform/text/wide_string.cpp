#include "platform/text/wide_string.h"

#include <algorithm>

namespace rz::text {

namespace {

char16_t ascii_lower(char16_t c) {
  return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

}  // namespace

std::size_t wlen(const char16_t* s) {
  if (s == nullptr) return 0;
  std::size_t n = 0;
  while (s[n] != 0) ++n;
  return n;
}

std::size_t wlen_bounded(const char16_t* s, std::size_t max) {
  if (s == nullptr) return 0;
  std::size_t n = 0;
  while (n < max && s[n] != 0) ++n;
  return n;
}

std::size_t wcopy(char16_t* dst, std::size_t cap, std::u16string_view src) {
  if (dst == nullptr || cap == 0) return 0;
  const std::size_t n = std::min(src.size(), cap - 1);
  std::copy_n(src.data(), n, dst);
  dst[n] = 0;
  return n;
}

bool wequal_nocase(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char16_t x, char16_t y) { return ascii_lower(x) == ascii_lower(y); });
}

// The device keeps the low byte: a unit above 0xFF loses its high byte, it is
// not replaced. Records and the driver rely on this exact mapping.
std::string narrow(std::u16string_view s) {
  std::string out(s.size(), '\0');
  std::transform(s.begin(), s.end(), out.begin(),
                 [](char16_t c) { return static_cast<char>(c & 0xFF); });
  return out;
}

std::u16string widen(std::string_view s) {
  std::u16string out(s.size(), u'\0');
  std::transform(s.begin(), s.end(), out.begin(),
                 [](char c) { return static_cast<char16_t>(static_cast<unsigned char>(c)); });
  return out;
}

}  // namespace rz::text
