#pragma once
// Drop-down list: a closed box showing the selected item and, when tapped,
// its open list. With style::kSort items go to their sorted place
// (case-insensitive, as on the device). Each item carries one pointer-sized
// value of the program's (the program owns what it points to). Choosing an
// item from the open list sends kCommand (id, notify::kSelChange).

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/ui/types.h"

namespace rz::ui {

int combo_add(Hwnd h, std::u16string_view text);   // the new item's index, -1 on failure
bool combo_delete(Hwnd h, int index);
bool combo_clear(Hwnd h);
int combo_count(Hwnd h);                           // -1 when h is not a drop-down list
// false when index is out of range (out is then untouched).
bool combo_text(Hwnd h, int index, std::u16string* out);
int combo_find_exact(Hwnd h, std::u16string_view text);  // case-insensitive; -1 when none
bool combo_set_data(Hwnd h, int index, std::uintptr_t data);
// false when index is out of range (out is then untouched).
bool combo_data(Hwnd h, int index, std::uintptr_t* out);
int combo_selection(Hwnd h);                       // -1 when none
bool combo_select(Hwnd h, int index);              // no notification; -1 clears

}  // namespace rz::ui
