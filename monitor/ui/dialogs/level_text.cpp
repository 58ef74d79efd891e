/*
 * Turns raw levels, addresses and numbers into what the tool dialogs display.
 */
#include "monitor/ui/dialogs/level_text.h"

#include "platform/text/wide_format.h"

namespace rz::monitor::dialogs {

int raw_to_dbm(std::uint32_t raw) {
  constexpr int kLowest = 47;
  constexpr int kHighest = 139;
  constexpr int kOffset = 149;
  // Higher bytes are ignored: 0x164 leaves 100, which gives -49.
  int r = static_cast<int>(raw & 0xFF);
  if (r < kLowest) r = kLowest;
  if (r > kHighest) r = kHighest;
  return r - kOffset;
}

std::u16string mac_text(const std::uint8_t* a) {
  // Twelve hex digits, five dashes and the terminator fill exactly 18.
  char16_t buf[18];
  rz::text::wformat(buf, sizeof buf / sizeof buf[0], u"%02x-%02x-%02x-%02x-%02x-%02x", a[0], a[1],
                    a[2], a[3], a[4], a[5]);
  return buf;
}

std::u16string decimal_text(std::int32_t value) {
  // The longest value, -2147483648, takes 11 characters.
  char16_t buf[24];
  rz::text::wformat(buf, sizeof buf / sizeof buf[0], u"%d", static_cast<int>(value));
  return buf;
}

}  // namespace rz::monitor::dialogs
