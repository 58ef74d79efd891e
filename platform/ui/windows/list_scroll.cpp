/*
 * Reports and changes the scroll position of list boxes and list views through the shared scroll
 * bar code. Other kinds of window are refused by list_of.
 */
#include "platform/ui/list_scroll.h"

#include "platform/ui/windows/scroll_bars.h"

namespace rz::ui {
using detail::RecordPtr;

namespace {

RecordPtr list_of(Hwnd h) {
  detail::System* s = detail::sys();
  RecordPtr r = s ? s->get(h) : nullptr;
  if (!r || (r->kind != WindowKind::kListBox && r->kind != WindowKind::kListView)) return nullptr;
  return r;
}

}  // namespace

std::optional<ListScroll> get_list_scroll(Hwnd h) {
  RecordPtr r = list_of(h);
  if (!r) return std::nullopt;
  detail::ScrollNeeds n = detail::scroll_needs(*r);
  return ListScroll{n.vertical,
                    n.horizontal,
                    detail::scroll_pos(*r, detail::ScrollAxis::kVertical),
                    detail::scroll_max(*r, detail::ScrollAxis::kVertical),
                    detail::scroll_pos(*r, detail::ScrollAxis::kHorizontal),
                    detail::scroll_max(*r, detail::ScrollAxis::kHorizontal)};
}

bool scroll_list(Hwnd h, int dx, int dy) {
  RecordPtr r = list_of(h);
  if (!r) return false;
  // The distances are relative, one per axis. The result says only that the list exists, not that
  // it moved, so a list already at its end also answers true.
  detail::scroll_by(*detail::sys(), *r, detail::ScrollAxis::kHorizontal, dx);
  detail::scroll_by(*detail::sys(), *r, detail::ScrollAxis::kVertical, dy);
  return true;
}

}  // namespace rz::ui
