#pragma once
// The text of an edit control as its record holds it: what it shows (one
// '*' per character with style::kPassword), where the caret stands, and the
// sideways scroll that keeps the caret in view.

#include <string>
#include <string_view>

#include "platform/ui/windows/window_record.h"

namespace rz::ui::detail {

inline constexpr int kEditPadX = 3;  // text inset from the field's sides

std::u16string edit_shown_text(const WindowRecord& r);
// The area the text is drawn in, in the control's own coordinates.
Rect edit_text_rect(const WindowRecord& r);
// The caret's x in the control's own coordinates.
int edit_caret_x(const WindowRecord& r);
// The character boundary nearest to x (control coordinates).
int edit_index_at(const WindowRecord& r, int x);
void keep_caret_in_view(WindowRecord& r);

// A program's new text: the caret goes to its end.
void replace_edit_text(WindowRecord& r, std::u16string_view text);
// The user's edits; false when nothing changed (full, at an end, read-only).
bool edit_insert(WindowRecord& r, char16_t c);
bool edit_erase(WindowRecord& r, int index);
// Overwrites the characters before they are freed (password fields).
void wipe_edit_text(WindowRecord& r);

}  // namespace rz::ui::detail
