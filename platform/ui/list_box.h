#pragma once
// List box: a column of text lines. With style::kSort new lines go to their
// sorted place; with style::kNotify a tap that changes the selection sends
// kCommand (id, notify::kSelChange) to the parent.

#include <string>
#include <string_view>

#include "platform/ui/types.h"

namespace rz::ui {

int list_box_add(Hwnd h, std::u16string_view text);  // index, -1 on failure
bool list_box_clear(Hwnd h);
int list_box_count(Hwnd h);                          // -1 when h is not a list box
std::u16string list_box_text(Hwnd h, int index);
int list_box_selection(Hwnd h);                      // -1 when none
bool list_box_select(Hwnd h, int index);             // no notification

}  // namespace rz::ui
