/*
 * Opens and closes the transient windows of bars and drop-down lists and carries out the choice
 * made in them. Opening closes whatever pop-up is open, creates a hidden window, fills in its
 * record, places it within the screen and only then shows and raises it. The new window and its
 * opener are linked by handles in both directions, and a choice follows those links back. A menu
 * choice is posted as a command, while a list choice is stored in the combo and sent to its parent
 * at once.
 */
#include "platform/ui/windows/popups.h"

#include <algorithm>

#include "platform/ui/menu.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/windows/layout.h"
#include "platform/ui/windows/menu_store.h"

namespace rz::ui::detail {

bool is_popup_kind(WindowKind k) { return k == WindowKind::kPopupMenu || k == WindowKind::kDropList; }

void close_popups(System& s) {
  // Collects the handles first, so that nothing destroy_window does to the z-order can upset the
  // walk over it.
  std::vector<Hwnd> open;
  for (Hwnd w : s.zorder) {
    if (RecordPtr r = s.get(w); r && is_popup_kind(r->kind)) open.push_back(w);
  }
  for (Hwnd w : open) destroy_window(w);
}

static Hwnd make_popup(System& s, WindowKind kind, const FontDesc& font, Hwnd owner) {
  WindowParams params;
  params.kind = kind;
  params.owner = owner;
  Hwnd h = create_window(params);
  // Takes the opener's font before any size is measured, since popup_size and row_height work from
  // the new record.
  if (RecordPtr r = s.get(h)) r->font = font;
  return h;
}

static Rect clamp_to_screen(const System& s, Rect r) {
  int dx = 0, dy = 0;
  // Right and bottom are corrected first, then left and top, which win when the window is too big.
  // On a 240 wide screen 200..260 becomes 180..240, but 10..310 becomes 0..300.
  if (r.right > s.screen.width) dx = s.screen.width - r.right;
  if (r.left + dx < 0) dx = -r.left;
  if (r.bottom > s.screen.height) dy = s.screen.height - r.bottom;
  if (r.top + dy < 0) dy = -r.top;
  return r.offset(dx, dy);
}

Hwnd open_bar_popup(System& s, const RecordPtr& bar, int button) {
  // Runs before the button is checked, so a bad index or a button without a menu still closes the
  // open pop-up.
  close_popups(s);
  if (button < 0 || button >= static_cast<int>(bar->buttons.size())) return 0;
  const BarButton& b = bar->buttons[static_cast<std::size_t>(button)];
  if (!b.popup) return 0;
  Hwnd target = bar->kind == WindowKind::kMenuBar ? bar->owner : bar->parent;
  Hwnd h = make_popup(s, WindowKind::kPopupMenu, bar->font, s.root(bar->handle));
  RecordPtr p = s.get(h);
  if (!p) return 0;
  p->menu = b.popup;
  p->bar = bar->handle;
  p->command_target = target;
  Size sz = popup_size(*p);
  Rect br = b.rect.offset(s.screen_rect(*bar).left, s.screen_rect(*bar).top);
  Rect r = bar->kind == WindowKind::kMenuBar
               ? Rect{br.left, br.top - sz.height, br.left + sz.width, br.top}
               : Rect{br.left, br.bottom, br.left + sz.width, br.bottom + sz.height};
  p->rect = clamp_to_screen(s, r);
  // paint_bar_buttons finds the pop-up through this handle to draw the button pressed.
  bar->open_popup = h;
  p->visible = true;
  s.raise(h);
  return h;
}

Hwnd open_drop_list(System& s, const RecordPtr& combo) {
  close_popups(s);
  Hwnd h = make_popup(s, WindowKind::kDropList, combo->font, s.root(combo->handle));
  RecordPtr l = s.get(h);
  if (!l) return 0;
  l->combo = combo->handle;
  // The list gets its own copy of the rows; later changes to the combo do not reach an open list.
  l->items = combo->items;
  l->selection = combo->selection;
  Rect cr = s.screen_rect(*combo);
  int closed = combo_closed_height(*combo);
  // An empty combo still opens one row high, and more than eight items are left to scrolling.
  // Twelve items with 14 pixel rows give 8 * 14 + 2 = 114, the 2 being for the border.
  int rows = std::clamp(static_cast<int>(combo->items.size()), 1, 8);
  int list_h = std::max(combo->rect.height() - closed, rows * row_height(*l) + 2);
  list_h = std::min(list_h, rows * row_height(*l) + 2);
  l->rect = clamp_to_screen(s, Rect{cr.left, cr.top + closed, cr.right, cr.top + closed + list_h});
  combo->drop_list = h;
  l->visible = true;
  s.raise(h);
  return h;
}

bool choose_popup_item(System& s, const RecordPtr& popup, int index) {
  std::optional<std::vector<MenuItem>> items = menu_items(popup->menu);
  if (!items || index < 0 || index >= static_cast<int>(items->size())) return false;
  const MenuItem& item = (*items)[static_cast<std::size_t>(index)];
  if (item.flags & (menu_flag::kSeparator | menu_flag::kGrayed)) return false;
  // Read before close_popups destroys this pop-up.
  Hwnd target = popup->command_target;
  close_popups(s);
  // Posted, not sent: the command may run a modal dialog, and the tap that
  // chose it must finish first.
  post_message(target, msg::kCommand, make_long(static_cast<std::uint16_t>(item.command), 0), 0);
  return true;
}

void choose_drop_row(System& s, const RecordPtr& list, int row) {
  RecordPtr combo = s.get(list->combo);
  close_popups(s);
  // The list is closed by now, so a bad row merely dismisses it. The row is checked against the
  // combo's present items, not the list's copy.
  if (!combo || row < 0 || row >= static_cast<int>(combo->items.size())) return;
  combo->selection = row;
  s.invalidate(*combo);
  s.send(combo->parent, msg::kCommand,
         make_long(static_cast<std::uint16_t>(combo->id), notify::kSelChange), static_cast<LParam>(combo->handle));
}

}  // namespace rz::ui::detail
