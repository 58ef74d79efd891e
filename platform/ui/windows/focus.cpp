/*
 * Holds the one focus handle in the system state. set_focus stores the new handle before sending
 * kKillFocus and then kSetFocus, so handlers that call get_focus already see the new window.
 */
#include "platform/ui/focus.h"

#include "platform/ui/windows/system.h"

namespace rz::ui {

Hwnd set_focus(Hwnd h) {
  detail::System* s = detail::sys();
  if (!s || (h && !s->get(h))) return 0;
  const Hwnd old = s->focus;
  if (old == h) return old;
  s->focus = h;
  if (detail::RecordPtr o = s->get(old)) {
    s->invalidate(*o);
    s->send(old, msg::kKillFocus, h, 0);
  }
  if (detail::RecordPtr n = s->get(h)) {
    s->invalidate(*n);
    s->send(h, msg::kSetFocus, old, 0);
  }
  return old;
}

Hwnd get_focus() {
  detail::System* s = detail::sys();
  return s ? s->focus : 0;
}

}  // namespace rz::ui
