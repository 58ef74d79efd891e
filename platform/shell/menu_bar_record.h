#pragma once
// The menu-bar record a program keeps as a data resource: 16-bit
// little-endian words: the menu resource id, the number of buttons, then
// seven words per button: image (0xFFFE: none), command id, state, style,
// string id of the text, reserved, index of the button's pop-up in the menu.

#include <cstdint>
#include <span>
#include <string>

#include "platform/base/result.h"
#include <vector>

namespace rz::shell {

struct BarButtonRecord {
  std::uint16_t image = 0;
  std::uint16_t command = 0;
  std::uint16_t state = 0;
  std::uint16_t style = 0;
  std::uint16_t string_id = 0;
  std::uint16_t popup_index = 0;
};

struct MenuBarRecord {
  std::uint16_t menu_id = 0;
  std::vector<BarButtonRecord> buttons;
};

inline constexpr std::uint16_t kNoImage = 0xFFFE;
inline constexpr std::uint16_t kStyleDropDown = 0x08;

// Fails with a message when the record is shorter than it says.
Result<MenuBarRecord> parse_menu_bar_record(std::span<const std::uint8_t> bytes);

}  // namespace rz::shell
