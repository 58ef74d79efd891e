/*
 * Keeps an edit control's text, caret and sideways scroll consistent. Measuring goes through
 * text_px, which works on the shown text, so a password field is laid out by its asterisks and not
 * by its characters. The functions that change text finish with keep_caret_in_view, except
 * wipe_edit_text, which resets caret and scroll itself.
 */
#include "platform/ui/windows/edit_text.h"

#include <algorithm>
#include <cstdlib>

namespace rz::ui::detail {
namespace {

bool is_password(const WindowRecord& r) { return (r.style & style::kPassword) != 0; }

int text_px(const WindowRecord& r, int chars) {
  std::u16string shown = edit_shown_text(r);
  shown.resize(static_cast<std::size_t>(std::clamp(chars, 0, static_cast<int>(shown.size()))));
  return text_width(r.font, shown);
}

}  // namespace

std::u16string edit_shown_text(const WindowRecord& r) {
  if (is_password(r)) return std::u16string(r.text.size(), u'*');
  return r.text;
}

Rect edit_text_rect(const WindowRecord& r) { return {kEditPadX, 1, r.rect.width() - kEditPadX, r.rect.height() - 1}; }

int edit_caret_x(const WindowRecord& r) { return kEditPadX + text_px(r, r.caret) - r.scroll_x; }

// Tries each boundary and keeps the nearest. With characters 6 wide and no scroll, x = 13 means 10
// into the text; the boundaries at 6 and 12 are 4 and 2 away, so the result is 2. On a tie the
// left one stays.
int edit_index_at(const WindowRecord& r, int x) {
  const int want = x - kEditPadX + r.scroll_x;
  int best = 0;
  int best_gap = std::abs(want);
  for (int i = 1; i <= static_cast<int>(r.text.size()); ++i) {
    int gap = std::abs(text_px(r, i) - want);
    if (gap < best_gap) {
      best = i;
      best_gap = gap;
    }
  }
  return best;
}

void keep_caret_in_view(WindowRecord& r) {
  r.caret = std::clamp(r.caret, 0, static_cast<int>(r.text.size()));
  // At least 1, so that a field narrower than its padding still gives a usable width.
  const int room = std::max(1, edit_text_rect(r).width() - 1);
  const int at = text_px(r, r.caret);
  if (at < r.scroll_x) r.scroll_x = at;
  // Scrolls just far enough: with room for 50 and the caret at 70, scroll_x becomes 20.
  if (at > r.scroll_x + room) r.scroll_x = at - room;
  // Nothing scrolled off to the left while the whole text fits.
  if (text_px(r, static_cast<int>(r.text.size())) <= room) r.scroll_x = 0;
}

void replace_edit_text(WindowRecord& r, std::u16string_view text) {
  if (is_password(r)) wipe_edit_text(r);
  r.text = std::u16string(text);
  r.caret = static_cast<int>(r.text.size());
  r.scroll_x = 0;
  keep_caret_in_view(r);
}

bool edit_insert(WindowRecord& r, char16_t c) {
  if ((r.style & style::kReadOnly) || static_cast<int>(r.text.size()) >= r.limit) return false;
  r.caret = std::clamp(r.caret, 0, static_cast<int>(r.text.size()));
  if (is_password(r) && r.text.size() == r.text.capacity()) {
    // Grow by hand so that the old buffer is overwritten before it is freed.
    std::u16string grown;
    grown.reserve(r.text.capacity() * 2 + 16);
    grown = r.text;
    wipe_edit_text(r);
    r.text.swap(grown);
  }
  r.text.insert(r.text.begin() + r.caret, c);
  ++r.caret;
  keep_caret_in_view(r);
  return true;
}

// The index is that of the character to remove, and the caret ends up there. Backspace at the
// start and Delete at the end fall outside the range and change nothing.
bool edit_erase(WindowRecord& r, int index) {
  if ((r.style & style::kReadOnly) || index < 0 || index >= static_cast<int>(r.text.size())) return false;
  // Moved to the end and cleared there, so no copy of it stays behind.
  std::rotate(r.text.begin() + index, r.text.begin() + index + 1, r.text.end());
  r.text.back() = u'\0';
  r.text.pop_back();
  r.caret = index;
  keep_caret_in_view(r);
  return true;
}

void wipe_edit_text(WindowRecord& r) {
  std::fill(r.text.begin(), r.text.end(), u'\0');
  r.text.clear();
  r.caret = 0;
  r.scroll_x = 0;
}

}  // namespace rz::ui::detail
