/*
 * Keeps a drop-down list's texts, per-item data and selected index in the window's record. Calls
 * look the handle up first and report failure as false or -1 when it is no combo box. Texts and
 * data are parallel vectors, so an insertion or removal touches both at the same index, and the
 * selection is shifted to stay on its item. Calls that alter the items or the selection finish in
 * changed().
 */
#include "platform/ui/combo_box.h"

#include "platform/ui/windows/control_access.h"
#include "platform/ui/windows/popups.h"
#include "platform/ui/windows/sorted_insert.h"

namespace rz::ui {
using detail::RecordPtr;

namespace {
RecordPtr combo(Hwnd h) { return detail::control_of(h, WindowKind::kComboBox); }
bool in_range(const RecordPtr& r, int index) { return index >= 0 && index < static_cast<int>(r->items.size()); }

// The open list shows a copy of the items; a change closes it.
void changed(const RecordPtr& r) {
  if (r->drop_list) detail::close_popups(*detail::sys());
  detail::repaint(*r);
}
}  // namespace

int combo_add(Hwnd h, std::u16string_view text) {
  RecordPtr r = combo(h);
  if (!r) return -1;
  // Without kSort the item goes to the end. The caller needs the returned index, as a sorted list
  // may place it anywhere.
  std::size_t at = (r->style & style::kSort) ? detail::sorted_position(r->items, text) : r->items.size();
  r->items.insert(r->items.begin() + static_cast<std::ptrdiff_t>(at), std::u16string(text));
  r->item_data.insert(r->item_data.begin() + static_cast<std::ptrdiff_t>(at), 0);
  // Inserting at 1 with item 2 selected moves the selection to 3. With nothing selected, -1 is
  // below every position and stays.
  if (r->selection >= static_cast<int>(at)) ++r->selection;
  changed(r);
  return static_cast<int>(at);
}

bool combo_delete(Hwnd h, int index) {
  RecordPtr r = combo(h);
  if (!r || !in_range(r, index)) return false;
  r->items.erase(r->items.begin() + index);
  r->item_data.erase(r->item_data.begin() + index);
  // Deleting the selected item leaves no selection; deleting item 0 while 2 is selected makes it
  // 1.
  if (r->selection == index) {
    r->selection = -1;
  } else if (r->selection > index) {
    --r->selection;
  }
  changed(r);
  return true;
}

bool combo_clear(Hwnd h) {
  RecordPtr r = combo(h);
  if (!r) return false;
  r->items.clear();
  r->item_data.clear();
  r->selection = -1;
  changed(r);
  return true;
}

int combo_count(Hwnd h) {
  RecordPtr r = combo(h);
  return r ? static_cast<int>(r->items.size()) : -1;
}

bool combo_text(Hwnd h, int index, std::u16string* out) {
  RecordPtr r = combo(h);
  if (!r || !out || !in_range(r, index)) return false;
  *out = r->items[static_cast<std::size_t>(index)];
  return true;
}

int combo_find_exact(Hwnd h, std::u16string_view text) {
  RecordPtr r = combo(h);
  if (!r) return -1;
  for (std::size_t i = 0; i < r->items.size(); ++i) {
    // The first match wins, and letter case does not count.
    if (detail::compare_nocase(r->items[i], text) == 0) return static_cast<int>(i);
  }
  return -1;
}

bool combo_set_data(Hwnd h, int index, std::uintptr_t data) {
  RecordPtr r = combo(h);
  if (!r || !in_range(r, index)) return false;
  r->item_data[static_cast<std::size_t>(index)] = data;
  return true;
}

bool combo_data(Hwnd h, int index, std::uintptr_t* out) {
  RecordPtr r = combo(h);
  if (!r || !out || !in_range(r, index)) return false;
  *out = r->item_data[static_cast<std::size_t>(index)];
  return true;
}

int combo_selection(Hwnd h) {
  RecordPtr r = combo(h);
  // -1 means either no selection or no such combo box.
  return r ? r->selection : -1;
}

bool combo_select(Hwnd h, int index) {
  RecordPtr r = combo(h);
  // -1 is accepted here because it clears the selection.
  if (!r || (index != -1 && !in_range(r, index))) return false;
  r->selection = index;
  changed(r);
  return true;
}

}  // namespace rz::ui
