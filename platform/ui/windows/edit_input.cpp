/*
 * Translates pen and keyboard messages for an edit control into calls on its text. Edits go
 * through edit_insert or edit_erase and, if they succeed, through changed, which repaints and
 * tells the parent; caret moves go through moved, which repaints without telling it.
 */
#include "platform/ui/windows/edit_input.h"

#include "platform/ui/focus.h"
#include "platform/ui/windows/edit_text.h"

namespace rz::ui::detail {
namespace {

// Keeps control codes out of the text, and values that would not fit in one char16_t.
bool printable(WParam c) { return c >= 0x20 && c != 0x7F && c <= 0xFFFF; }

void changed(System& s, const WindowRecord& r) {
  s.invalidate(r);
  s.send(r.parent, msg::kCommand, make_long(static_cast<std::uint16_t>(r.id), notify::kEditChange),
         static_cast<LParam>(r.handle));
}

void moved(System& s, WindowRecord& r, int caret) {
  r.caret = caret;
  keep_caret_in_view(r);
  s.invalidate(r);
}

void on_char(System& s, WindowRecord& r, WParam c) {
  bool done = false;
  // Backspace erases the character before the caret, Delete the one at it: with the caret at 2 in
  // "abc" they remove 'b' and 'c'.
  if (c == key::kBack) {
    done = r.caret > 0 && edit_erase(r, r.caret - 1);
  } else if (printable(c)) {
    done = edit_insert(r, static_cast<char16_t>(c));
  }
  if (done) changed(s, r);
}

void on_key(System& s, WindowRecord& r, WParam k) {
  const int end = static_cast<int>(r.text.size());
  switch (k) {
    case key::kLeft: moved(s, r, r.caret > 0 ? r.caret - 1 : 0); break;
    case key::kRight: moved(s, r, r.caret < end ? r.caret + 1 : end); break;
    case key::kHome: moved(s, r, 0); break;
    case key::kEnd: moved(s, r, end); break;
    case key::kDelete:
      if (edit_erase(r, r.caret)) changed(s, r);
      break;
    default: break;
  }
}

}  // namespace

std::optional<LResult> edit_handling(System& s, const RecordPtr& r, const Message& m) {
  switch (m.msg) {
    case msg::kLButtonDown:
    case msg::kLButtonDblClk:
      if (s.focus != r->handle) set_focus(r->handle);
      moved(s, *r, edit_index_at(*r, point_from_param(m.lparam).x));
      return 0;
    case msg::kChar:
      if (r->enabled) on_char(s, *r, m.wparam);
      return 0;
    case msg::kKeyDown:
      if (r->enabled) on_key(s, *r, m.wparam);
      return 0;
    case msg::kNcDestroy:
      // Done while the record still holds the text. The empty result lets the destroy message go
      // on.
      if (r->style & style::kPassword) wipe_edit_text(*r);
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace rz::ui::detail
