#pragma once
// The menus of the process (menus are values owned by handles; command
// bars, menu bars and pop-up windows refer to them).

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/types.h"

namespace rz::ui::detail {

struct MenuItem {
  std::u16string text;
  int command = 0;
  std::uint32_t flags = 0;
  MenuHandle popup = 0;
};

// A copy of a menu's items; nullopt when m is not a menu.
std::optional<std::vector<MenuItem>> menu_items(MenuHandle m);
// The pop-up of the bar that holds the command (directly or deeper); 0 when none.
int popup_index_of(MenuHandle bar, int command);
// The text without its '&' access-key marks.
std::u16string strip_access_keys(std::u16string_view text);

}  // namespace rz::ui::detail
