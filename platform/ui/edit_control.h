#pragma once
// Single-line edit controls (WindowKind::kEdit): a white field in a sunken
// border that takes typed characters while it has the focus (focus.h) and
// shows a caret then. Its text is set and read with set_window_text() and
// get_window_text(); a program's set_window_text() does not notify, each
// change the user makes does (kCommand, notify::kEditChange).
//
// style::kPassword shows one '*' per character; the characters stay in the
// program: automation reports only the stars. style::kReadOnly keeps the
// text from the user (grey field, the caret still moves).

#include <optional>

#include "platform/ui/types.h"

namespace rz::ui {

// The most characters the user may type (1 and up); text a program sets is
// not cut. false when h is not an edit control or the limit is below 1.
bool set_edit_limit(Hwnd h, int max_chars);
std::optional<int> get_edit_limit(Hwnd h);

bool set_edit_read_only(Hwnd h, bool read_only);

// Characters before the caret.
bool set_edit_caret(Hwnd h, int index);
std::optional<int> get_edit_caret(Hwnd h);

}  // namespace rz::ui
