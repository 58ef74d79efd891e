#pragma once
// Menus: a menu bar holds pop-ups; a pop-up holds items (text, command id,
// check mark) and separators. Texts mark their access key with '&' ("E&xit"),
// shown without the '&'. Check marks are changed by command id, searching
// the pop-ups too.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/types.h"

namespace rz::ui {

namespace menu_flag {
inline constexpr std::uint32_t kSeparator = 1u << 0;
inline constexpr std::uint32_t kChecked = 1u << 1;
inline constexpr std::uint32_t kGrayed = 1u << 2;
}  // namespace menu_flag

MenuHandle create_menu();
bool destroy_menu(MenuHandle m);  // and its pop-ups
bool append_item(MenuHandle m, std::u16string_view text, int command, std::uint32_t flags = 0);
bool append_separator(MenuHandle m);
// Appends a pop-up (owned by m from now on).
bool append_popup(MenuHandle m, std::u16string_view text, MenuHandle popup);
// The pop-up at index of a menu bar; 0 when none.
MenuHandle get_submenu(MenuHandle m, int index);
int menu_item_count(MenuHandle m);  // -1 when m is not a menu

// Sets or clears the check mark of the item with the command id; returns
// false when no item has it.
bool check_menu_item(MenuHandle m, int command, bool checked);
// 1 checked, 0 not, -1 no such item.
int is_menu_item_checked(MenuHandle m, int command);

}  // namespace rz::ui
