/*
 * Turns the bytes of a menu-bar resource into a MenuBarRecord, checking the length first for the
 * header and then for the buttons it names, because word() itself checks no bounds.
 */
#include "platform/shell/menu_bar_record.h"

namespace rz::shell {
namespace {
constexpr std::size_t kHeaderWords = 2;
constexpr std::size_t kButtonWords = 7;

std::uint16_t word(std::span<const std::uint8_t> b, std::size_t i) {
  return static_cast<std::uint16_t>(b[2 * i] | (b[2 * i + 1] << 8));
}
}  // namespace

Result<MenuBarRecord> parse_menu_bar_record(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < kHeaderWords * 2) {
    return Error{"menu-bar record of " + std::to_string(bytes.size()) + " bytes has no header"};
  }
  MenuBarRecord r;
  r.menu_id = word(bytes, 0);
  std::size_t count = word(bytes, 1);
  // Two buttons need (2 + 2 * 7) * 2 = 32 bytes; extra bytes after them are ignored.
  std::size_t need = (kHeaderWords + count * kButtonWords) * 2;
  if (bytes.size() < need) {
    return Error{"menu-bar record names " + std::to_string(count) + " buttons but has " +
                 std::to_string(bytes.size()) + " bytes (needs " + std::to_string(need) + ")"};
  }
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t w = kHeaderWords + i * kButtonWords;
    // Word w + 5 is the reserved one and is skipped.
    r.buttons.push_back(BarButtonRecord{word(bytes, w), word(bytes, w + 1), word(bytes, w + 2), word(bytes, w + 3),
                                        word(bytes, w + 4), word(bytes, w + 6)});
  }
  return r;
}

}  // namespace rz::shell
