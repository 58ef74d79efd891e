/*
 * Hands out rendered pixels as bitmaps and forces painting of a window. The screen snapshot
 * renders the pending dirty area before it returns the framebuffer.
 */
#include "platform/ui/snapshot.h"

#include "platform/ui/window.h"
#include "platform/ui/windows/compositor.h"
#include "platform/ui/windows/system.h"

namespace rz::ui {

Bitmap snapshot_screen() {
  detail::System* s = detail::sys();
  if (!s) return Bitmap();
  detail::render_dirty(*s);
  return s->framebuffer;
}

std::optional<Bitmap> snapshot_window(Hwnd h) {
  detail::System* s = detail::sys();
  detail::RecordPtr r = s ? s->get(h) : nullptr;
  if (!r) return std::nullopt;
  return detail::render_window(*s, *r);
}

bool update_window(Hwnd h) {
  detail::System* s = detail::sys();
  detail::RecordPtr r = s ? s->get(h) : nullptr;
  if (!r) return false;
  // Marking the window dirty first gives the flush something to paint even when nothing was
  // pending.
  s->invalidate(*r);
  detail::flush_paint(*s);
  return true;
}

}  // namespace rz::ui
