// The wide formatter with any format text. The output stays inside the
// buffer and is terminated, and the result is the length written or -1.
//
// Every argument passed is the address of one valid text: it serves %s, and
// on the 64-bit targets this runs on the integer conversions read the same
// register-sized slot. The format is cut before the directive that would
// take more arguments than were passed, counted with the formatter's own
// directive parser, as no caller passes fewer than its format asks for.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "platform/text/format_directive.h"
#include "platform/text/wide_format.h"
#include "platform/text/wide_string.h"

namespace {

constexpr int kArgs = 12;
constexpr char16_t kText[] = u"Lobby \u00e9\u4e2d";

std::u16string within_arguments(std::u16string fmt) {
  namespace d = rz::text::detail;
  int used = 0;
  for (std::size_t i = 0; i < fmt.size();) {
    if (fmt[i] != u'%') {
      ++i;
      continue;
    }
    const d::Directive dir = d::parse_directive(fmt.c_str() + i);
    if (d::is_known_conversion(dir.conversion)) {
      // "%*%" takes its width too, though it prints no value.
      used += (dir.conversion != u'%') + dir.width_star + dir.precision_star;
      if (used > kArgs) {
        fmt.resize(i);
        break;
      }
    }
    i += dir.units ? dir.units : 1;
  }
  return fmt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t cap = (data[0] | (data[1] << 8)) % 600;
  std::u16string fmt((size - 2) / 2, u'\0');
  std::memcpy(fmt.data(), data + 2, fmt.size() * 2);
  fmt.resize(rz::text::wlen(fmt.c_str()));
  fmt = within_arguments(fmt);
  auto heap_fmt = std::make_unique<char16_t[]>(fmt.size() + 1);
  std::memcpy(heap_fmt.get(), fmt.c_str(), (fmt.size() + 1) * 2);

  // Exactly cap units, plus a guard unit that must stay untouched.
  auto buf = std::make_unique<char16_t[]>(cap + 1);
  for (std::size_t i = 0; i <= cap; ++i) buf[i] = 0xBEEF;
  const char16_t* a = kText;
  const int n = rz::text::wformat(buf.get(), cap, heap_fmt.get(), a, a, a, a, a, a, a, a, a, a, a, a);
  if (buf[cap] != 0xBEEF) std::abort();
  if (cap == 0) {
    if (n != -1) std::abort();
    return 0;
  }
  // A %c of 0 puts a terminator inside the text, so the length written is
  // at least the length up to the first terminator.
  const std::size_t len = rz::text::wlen_bounded(buf.get(), cap);
  if (len >= cap) std::abort();  // not terminated
  if (n != -1 && (static_cast<std::size_t>(n) < len || static_cast<std::size_t>(n) >= cap))
    std::abort();
  if (n != -1 && buf[n] != 0) std::abort();
  return 0;
}
