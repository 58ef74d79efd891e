#include "platform/text/wide_format.h"

#include <climits>
#include <cstdint>

#include "platform/text/format_directive.h"
#include "platform/text/wide_string.h"

namespace rz::text {

namespace {

using detail::Directive;
using detail::Length;

// Output into a caller's buffer that can never be overrun: the last unit is
// kept for the terminator, and anything that does not fit marks the result cut.
class Writer {
 public:
  Writer(char16_t* buf, std::size_t cap) : buf_(buf), cap_(buf ? cap : 0) {}

  void put(char16_t c) {
    if (len_ + 1 < cap_) {
      buf_[len_++] = c;
    } else {
      cut_ = true;
    }
  }
  void put(const char16_t* s, std::size_t n) {
    for (std::size_t i = 0; i < n && !cut_; ++i) put(s[i]);
  }
  void repeat(char16_t c, long long n) {
    for (; n > 0 && !cut_; --n) put(c);
  }
  bool cut() const { return cut_; }

  int finish() {
    if (cap_ == 0) return -1;
    buf_[len_] = 0;
    return (cut_ || len_ > static_cast<std::size_t>(INT_MAX)) ? -1 : static_cast<int>(len_);
  }

 private:
  char16_t* buf_;
  std::size_t cap_;
  std::size_t len_ = 0;
  bool cut_ = false;
};

// Pads body (of n units) to the directive's width, on the left unless '-'.
template <typename Body>
void padded(Writer& w, const Directive& d, long long n, Body body) {
  const long long pad = d.width > n ? d.width - n : 0;
  if (!d.left) w.repeat(u' ', pad);
  body();
  if (d.left) w.repeat(u' ', pad);
}

struct Integer {
  std::uint64_t magnitude;
  bool negative;
  bool is_signed;
  unsigned base;
  bool upper;
};

void put_integer(Writer& w, const Directive& d, const Integer& v) {
  char16_t digits[24];
  int n = 0;
  const char* alphabet = v.upper ? "0123456789ABCDEF" : "0123456789abcdef";
  // "%.0d" of zero prints no digits, as in C.
  if (!(d.has_precision && d.precision == 0 && v.magnitude == 0)) {
    std::uint64_t m = v.magnitude;
    do {
      digits[n++] = static_cast<char16_t>(alphabet[m % v.base]);
      m /= v.base;
    } while (m != 0);
  }
  char16_t prefix[2];
  int prefix_len = 0;
  if (v.is_signed && (v.negative || d.plus || d.space)) {
    prefix[prefix_len++] = v.negative ? u'-' : (d.plus ? u'+' : u' ');
  } else if (d.alt && v.base == 16 && v.magnitude != 0) {
    prefix[prefix_len++] = u'0';
    prefix[prefix_len++] = v.upper ? u'X' : u'x';
  }
  long long zeros = (d.has_precision && d.precision > n) ? d.precision - n : 0;
  const long long body = prefix_len + zeros + n;
  if (d.zero && !d.left && !d.has_precision && d.width > body) zeros += d.width - body;
  padded(w, d, prefix_len + zeros + n, [&] {
    w.put(prefix, static_cast<std::size_t>(prefix_len));
    w.repeat(u'0', zeros);
    while (n > 0 && !w.cut()) w.put(digits[--n]);
  });
}

std::int64_t fetch_signed(Length len, va_list* ap) {
  switch (len) {
    case Length::kShort:
      return static_cast<short>(va_arg(*ap, int));
    case Length::kLong:
      return va_arg(*ap, long);
    case Length::kLongLong:
      return va_arg(*ap, long long);
    case Length::kNone:
      break;
  }
  return va_arg(*ap, int);
}

std::uint64_t fetch_unsigned(Length len, va_list* ap) {
  switch (len) {
    case Length::kShort:
      return static_cast<unsigned short>(va_arg(*ap, unsigned int));
    case Length::kLong:
      return va_arg(*ap, unsigned long);
    case Length::kLongLong:
      return va_arg(*ap, unsigned long long);
    case Length::kNone:
      break;
  }
  return va_arg(*ap, unsigned int);
}

void put_text(Writer& w, const Directive& d, const char16_t* s) {
  if (s == nullptr) s = u"(null)";
  // With a precision the text need not be terminated within it.
  const std::size_t n =
      d.has_precision ? wlen_bounded(s, static_cast<std::size_t>(d.precision)) : wlen(s);
  padded(w, d, static_cast<long long>(n), [&] { w.put(s, n); });
}

// 8-bit text: each byte becomes the unit of the same value, as the device
// widens. With a precision the text need not be terminated within it.
void put_narrow_text(Writer& w, const Directive& d, const char* s) {
  if (s == nullptr) s = "(null)";
  std::size_t n = 0;
  while ((!d.has_precision || n < static_cast<std::size_t>(d.precision)) && s[n] != 0) ++n;
  padded(w, d, static_cast<long long>(n), [&] {
    for (std::size_t i = 0; i < n && !w.cut(); ++i) w.put(static_cast<unsigned char>(s[i]));
  });
}

// The device's wide conventions for text and characters: "h" always means
// 8-bit and "l" always UTF-16; without either, %s and %c are UTF-16 and
// %S and %C 8-bit.
bool is_narrow(const Directive& d) {
  if (d.length == Length::kShort) return true;
  if (d.length != Length::kNone) return false;
  return d.conversion == u'S' || d.conversion == u'C';
}

void put_character(Writer& w, const Directive& d, va_list* ap) {
  const int v = va_arg(*ap, int);
  const auto c = is_narrow(d) ? static_cast<char16_t>(static_cast<unsigned char>(v))
                              : static_cast<char16_t>(v);
  padded(w, d, 1, [&] { w.put(c); });
}

void put_any_text(Writer& w, const Directive& d, va_list* ap) {
  if (is_narrow(d)) {
    put_narrow_text(w, d, va_arg(*ap, const char*));
  } else {
    put_text(w, d, va_arg(*ap, const char16_t*));
  }
}

void convert(Writer& w, Directive d, va_list* ap) {
  switch (d.conversion) {
    case u'd':
    case u'i': {
      const std::int64_t v = fetch_signed(d.length, ap);
      const std::uint64_t mag =
          v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
      put_integer(w, d, {mag, v < 0, true, 10, false});
      break;
    }
    case u'u':
      put_integer(w, d, {fetch_unsigned(d.length, ap), false, false, 10, false});
      break;
    case u'x':
      put_integer(w, d, {fetch_unsigned(d.length, ap), false, false, 16, false});
      break;
    case u'X':
      put_integer(w, d, {fetch_unsigned(d.length, ap), false, false, 16, true});
      break;
    case u'p': {
      // As the device prints pointers: upper-case hex, padded to the pointer's width.
      const auto v = reinterpret_cast<std::uintptr_t>(va_arg(*ap, void*));
      if (!d.has_precision) {
        d.has_precision = true;
        d.precision = static_cast<int>(2 * sizeof(void*));
      }
      put_integer(w, d, {v, false, false, 16, true});
      break;
    }
    case u'c':
    case u'C':
      put_character(w, d, ap);
      break;
    case u's':
    case u'S':
      put_any_text(w, d, ap);
      break;
    case u'%':
      w.put(u'%');
      break;
    default:
      break;
  }
}

// '*' amounts come before the value, in the order width, precision.
void fetch_amounts(Directive& d, va_list* ap) {
  if (d.width_star) {
    const int v = va_arg(*ap, int);
    if (v < 0) {
      d.left = true;
      d.width = (v == INT_MIN) ? INT_MAX : -v;
    } else {
      d.width = v;
    }
  }
  if (d.precision_star) {
    const int v = va_arg(*ap, int);
    d.has_precision = v >= 0;  // a negative precision counts as none, as in C
    d.precision = v < 0 ? 0 : v;
  }
}

}  // namespace

int vwformat(char16_t* buf, std::size_t cap, const char16_t* fmt, va_list ap) {
  Writer w(buf, cap);
  if (fmt == nullptr) fmt = u"";
  va_list args;
  va_copy(args, ap);
  const char16_t* p = fmt;
  while (*p != 0 && !w.cut()) {
    if (*p != u'%') {
      w.put(*p++);
      continue;
    }
    Directive d = detail::parse_directive(p);
    // A cut-off or unknown directive is text, and takes no argument: the
    // caller cannot have passed one that this formatter knows how to read.
    if (!detail::is_known_conversion(d.conversion)) {
      w.put(p, d.units);
    } else {
      fetch_amounts(d, &args);
      convert(w, d, &args);
    }
    p += d.units;
  }
  va_end(args);
  return w.finish();
}

int wformat(char16_t* buf, std::size_t cap, const char16_t* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  const int n = vwformat(buf, cap, fmt, ap);
  va_end(ap);
  return n;
}

}  // namespace rz::text
