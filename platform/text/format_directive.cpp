/*
 * Splits one % directive in a single left-to-right pass: flags, width, precision, length,
 * conversion letter. One pointer is handed by reference from step to step, and each helper moves
 * it past just what it accepts. Since no helper accepts the terminator, a cut format stops the
 * pass there.
 */
#include "platform/text/format_directive.h"

#include <climits>
#include <string_view>

namespace rz::text::detail {

namespace {

bool is_digit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Digits saturate instead of overflowing; a width that large is cut by the
// buffer anyway.
int parse_number(const char16_t*& p) {
  int n = 0;
  for (; is_digit(*p); ++p) {
    const int d = *p - u'0';
    // The limit is tested before multiplying. From n = 214748364, a 7 still gives 2147483647,
    // while an 8 saturates, and further digits keep it there.
    n = (n > (INT_MAX - d) / 10) ? INT_MAX : n * 10 + d;
  }
  return n;
}

bool parse_flag(char16_t c, Directive& d) {
  switch (c) {
    case u'-':
      d.left = true;
      return true;
    case u'+':
      d.plus = true;
      return true;
    case u' ':
      d.space = true;
      return true;
    case u'0':
      d.zero = true;
      return true;
    case u'#':
      d.alt = true;
      return true;
    default:
      return false;
  }
}

// Width or precision: '*' or digits (none at all is allowed).
void parse_amount(const char16_t*& p, bool& star, int& value) {
  if (*p == u'*') {
    star = true;
    ++p;
  } else {
    value = parse_number(p);
  }
}

Length parse_length(const char16_t*& p) {
  // Only one 'h' is taken, so "%hhd" ends with 'h' as its conversion.
  if (*p == u'h') {
    ++p;
    return Length::kShort;
  }
  if (*p == u'l') {
    ++p;
    if (*p == u'l') {
      ++p;
      return Length::kLongLong;
    }
    return Length::kLong;
  }
  return Length::kNone;
}

}  // namespace

Directive parse_directive(const char16_t* start) {
  Directive d;
  const char16_t* p = start + 1;
  while (parse_flag(*p, d)) ++p;
  parse_amount(p, d.width_star, d.width);
  if (*p == u'.') {
    ++p;
    d.has_precision = true;
    parse_amount(p, d.precision_star, d.precision);
  }
  d.length = parse_length(p);
  d.conversion = *p;
  // The terminator is not counted, so "%5." has 3 units.
  if (*p != 0) ++p;
  d.units = static_cast<std::size_t>(p - start);
  return d;
}

bool is_known_conversion(char16_t c) {
  return c != 0 && std::u16string_view(u"diuxXcCsSp%").find(c) != std::u16string_view::npos;
}

}  // namespace rz::text::detail
