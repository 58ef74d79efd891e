#include "platform/ui/windows/compositor.h"

#include "platform/ui/windows/backend.h"
#include "platform/ui/windows/theme.h"

namespace rz::ui::detail {

void render_dirty(System& s) {
  if (s.framebuffer.width() != s.screen.width || s.framebuffer.height() != s.screen.height) {
    s.framebuffer = Bitmap(s.screen.width, s.screen.height, theme::kDesktop);
    s.dirty = Rect{0, 0, s.screen.width, s.screen.height};
  }
  if (s.dirty.empty()) return;
  Rect area = s.dirty;
  // Painting may call handlers (kEraseBackground) that invalidate again;
  // those changes belong to the next round.
  s.dirty = {};
  Painter p(s.framebuffer);
  p.set_clip(area);
  p.fill_rect(area, theme::kDesktop);
  std::vector<Hwnd> order = s.zorder;
  for (Hwnd h : order) {
    RecordPtr r = s.get(h);
    if (!r || !r->visible) continue;
    p.set_origin({r->rect.left, r->rect.top});
    paint_window(s, r, p);
    p.set_clip(area);
  }
  p.set_origin({0, 0});
  paint_task_bar(s, p);
  if (s.backend) s.backend->present(s.framebuffer, area);
}

void flush_paint(System& s) {
  if (!s.backend || !s.backend->shows()) return;
  render_dirty(s);
}

Bitmap render_window(System& s, const WindowRecord& r) {
  Rect sr = s.screen_rect(r);
  Bitmap b(sr.width(), sr.height(), theme::kFace);
  RecordPtr rec = s.get(r.handle);
  if (!rec) return b;
  Painter p(b);
  // A child is drawn as if its parent's client area started at its origin.
  p.set_origin({0, 0});
  paint_window(s, rec, p);
  return b;
}

}  // namespace rz::ui::detail
