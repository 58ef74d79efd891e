/*
 * Program-side settings of an edit control, written straight into its record, where the editing
 * code in edit_text reads them.
 */
#include "platform/ui/edit_control.h"

#include "platform/ui/windows/control_access.h"
#include "platform/ui/windows/edit_text.h"

namespace rz::ui {
using detail::RecordPtr;

// Text already longer than the new limit is not cut; edit_insert just refuses further characters.
bool set_edit_limit(Hwnd h, int max_chars) {
  RecordPtr r = detail::control_of(h, WindowKind::kEdit);
  if (!r || max_chars < 1) return false;
  r->limit = max_chars;
  return true;
}

std::optional<int> get_edit_limit(Hwnd h) {
  RecordPtr r = detail::control_of(h, WindowKind::kEdit);
  if (!r) return std::nullopt;
  return r->limit;
}

// Stops edit_insert and edit_erase, but not replace_edit_text, which does not look at this style.
bool set_edit_read_only(Hwnd h, bool read_only) {
  RecordPtr r = detail::control_of(h, WindowKind::kEdit);
  if (!r) return false;
  if (read_only) {
    r->style |= style::kReadOnly;
  } else {
    r->style &= ~style::kReadOnly;
  }
  detail::repaint(*r);
  return true;
}

// The index counts gaps between characters, so "abc" takes 0 to 3; anything outside is refused,
// not clamped.
bool set_edit_caret(Hwnd h, int index) {
  RecordPtr r = detail::control_of(h, WindowKind::kEdit);
  if (!r || index < 0 || index > static_cast<int>(r->text.size())) return false;
  r->caret = index;
  detail::keep_caret_in_view(*r);
  detail::repaint(*r);
  return true;
}

std::optional<int> get_edit_caret(Hwnd h) {
  RecordPtr r = detail::control_of(h, WindowKind::kEdit);
  if (!r) return std::nullopt;
  return r->caret;
}

}  // namespace rz::ui
