/*
 * Keeps the lines of a list box in its window record and repaints after each change. A handle that
 * control_of does not resolve to a list box yields -1, false or an empty string.
 */
#include "platform/ui/list_box.h"

#include "platform/ui/windows/control_access.h"
#include "platform/ui/windows/sorted_insert.h"

namespace rz::ui {
using detail::RecordPtr;

int list_box_add(Hwnd h, std::u16string_view text) {
  RecordPtr r = detail::control_of(h, WindowKind::kListBox);
  if (!r) return -1;
  std::size_t at = (r->style & style::kSort) ? detail::sorted_position(r->items, text) : r->items.size();
  r->items.insert(r->items.begin() + static_cast<std::ptrdiff_t>(at), std::u16string(text));
  // A width measured from the old lines must not outlive a change to them.
  r->widest_line = -1;
  // Keeps the same line selected: with selection 2, a line inserted at 2 moves it to 3. No
  // selection (-1) stays, as the position is never negative.
  if (r->selection >= static_cast<int>(at)) ++r->selection;
  detail::repaint(*r);
  return static_cast<int>(at);
}

bool list_box_clear(Hwnd h) {
  RecordPtr r = detail::control_of(h, WindowKind::kListBox);
  if (!r) return false;
  r->items.clear();
  r->widest_line = -1;
  r->selection = -1;
  r->top_row = 0;
  detail::repaint(*r);
  return true;
}

int list_box_count(Hwnd h) {
  RecordPtr r = detail::control_of(h, WindowKind::kListBox);
  return r ? static_cast<int>(r->items.size()) : -1;
}

std::u16string list_box_text(Hwnd h, int index) {
  RecordPtr r = detail::control_of(h, WindowKind::kListBox);
  if (!r || index < 0 || index >= static_cast<int>(r->items.size())) return {};
  return r->items[static_cast<std::size_t>(index)];
}

int list_box_selection(Hwnd h) {
  RecordPtr r = detail::control_of(h, WindowKind::kListBox);
  return r ? r->selection : -1;
}

bool list_box_select(Hwnd h, int index) {
  RecordPtr r = detail::control_of(h, WindowKind::kListBox);
  // An index of -1 is accepted and clears the selection.
  if (!r || index < -1 || index >= static_cast<int>(r->items.size())) return false;
  r->selection = index;
  detail::repaint(*r);
  return true;
}

}  // namespace rz::ui
