#pragma once
// Report-style list view: columns with a heading and a width in pixels,
// rows of cell texts. A tap on a row selects it and sends the parent kNotify
// (wParam = id, lParam = const NotifyInfo*) with code notify::kClick; a
// double tap sends notify::kDblClick.

#include <string>
#include <string_view>

#include "platform/ui/types.h"

namespace rz::ui {

bool list_view_add_column(Hwnd h, int index, std::u16string_view heading, int width_px);
int list_view_column_count(Hwnd h);
// Inserts a row at index (past the end appends) with the column-0 text;
// returns its index, -1 on failure.
int list_view_insert_row(Hwnd h, int index, std::u16string_view text);
bool list_view_set_cell(Hwnd h, int row, int column, std::u16string_view text);
// false when the cell does not exist (out is then untouched).
bool list_view_cell(Hwnd h, int row, int column, std::u16string* out);
int list_view_row_count(Hwnd h);   // -1 when h is not a list view
bool list_view_clear(Hwnd h);      // deletes every row
int list_view_selection(Hwnd h);   // -1 when none

}  // namespace rz::ui
