/*
 * Answers questions about the screen and foreground window, and brings windows to the front, by
 * way of the shared UI system record. When that record does not exist, each function returns a
 * default or reports failure.
 */
#include "platform/ui/screen.h"

#include "platform/ui/windows/system.h"

namespace rz::ui {

Size screen_size() {
  detail::System* s = detail::sys();
  return s ? s->screen : Size{240, 320};
}

Rect work_area() {
  Size sz = screen_size();
  return {0, 0, sz.width, sz.height - kTaskBarHeight};
}

Hwnd foreground_window() {
  detail::System* s = detail::sys();
  return s ? s->foreground : 0;
}

Hwnd active_window() { return foreground_window(); }

bool set_foreground(Hwnd h) {
  detail::System* s = detail::sys();
  if (!s) return false;
  // The lowest bit of h is a flag asking for the window's active pop-up; it is cleared before the
  // lookup, so real handles must be even.
  bool with_popup = (h & 1) != 0;
  detail::RecordPtr r = s->get(h & ~Hwnd{1});
  if (!r || r->parent) return false;
  if (with_popup) {
    // Follow the chain of active pop-ups down to the newest one still shown.
    for (int depth = 0; depth < 64; ++depth) {
      detail::RecordPtr p = s->get(r->last_active_popup);
      // Stops at a pop-up that is gone, hidden or owned by another window. The limit of 64 steps
      // ends a chain that loops.
      if (!p || !p->visible || p->owner != r->handle) break;
      r = p;
    }
  }
  s->raise(r->handle);
  s->activate(r->handle);
  return true;
}

Hwnd find_local_window(std::u16string_view title) {
  detail::System* s = detail::sys();
  if (!s) return 0;
  // Searches from the end of the z-order, so of two windows with the same title the later one is
  // returned.
  for (auto it = s->zorder.rbegin(); it != s->zorder.rend(); ++it) {
    detail::RecordPtr r = s->get(*it);
    if (r && r->text == title && !detail::is_internal_kind(r->kind)) return r->handle;
  }
  return 0;
}

}  // namespace rz::ui
