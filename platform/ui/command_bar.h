#pragma once
// Command bar: a strip along the top of a window's client area that holds a
// menu bar of pop-ups (tap a title to open it; choosing an item posts
// kCommand with the item's id to the bar's parent) and, after
// command_bar_add_close(), a close button that sends kClose to the parent.
// The bar is a child window: a program may set a handler on it (a drag
// handler sees kLButtonDown, kMouseMove with kLeftButtonFlag, kLButtonUp and
// kEraseBackground first, then the bar's own handling runs when it returns
// std::nullopt).

#include "platform/ui/types.h"

namespace rz::ui {

Hwnd command_bar_create(Hwnd parent, int id);
// Loads the module's menu and shows its pop-ups as the bar's menu bar.
bool command_bar_insert_menu(Hwnd bar, Module module, int menu_id);
bool command_bar_add_close(Hwnd bar);
MenuHandle command_bar_menu(Hwnd bar);  // 0 when none
int command_bar_height(Hwnd bar);

}  // namespace rz::ui
