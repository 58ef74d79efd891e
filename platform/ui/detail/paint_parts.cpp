/*
 * Draws small pieces of controls: boxes, ticks, arrows, crosses, clipped text and a list's scroll
 * bar. Each function works from its arguments and keeps nothing between calls. paint_scroll_bar()
 * takes its size and first row from the window record and uses the two arrow painters for its
 * ends.
 */
#include "platform/ui/detail/paint_parts.h"

#include <algorithm>

#include "platform/ui/detail/layout.h"
#include "platform/ui/detail/theme.h"

namespace rz::ui::detail {

void paint_sunken_box(Painter& p, const Rect& r, Color fill) {
  p.fill_rect(r, fill);
  p.frame_rect(r, theme::kShadow);
}

void paint_check_mark(Painter& p, int x, int y, Color c) {
  // A 7x7 tick, two pixels thick.
  static constexpr int kDy[] = {3, 4, 5, 4, 3, 2, 1};
  for (int i = 0; i < 7; ++i) p.fill_rect({x + i, y + kDy[i], x + i + 1, y + kDy[i] + 2}, c);
}

void paint_down_arrow(Painter& p, const Rect& r, Color c) {
  int cx = r.left + r.width() / 2;
  int top = r.top + (r.height() - 3) / 2;
  for (int i = 0; i < 3; ++i) p.hline(cx - 3 + i, cx + 4 - i, top + i, c);
  p.hline(cx, cx + 1, top + 3, c);
}

void paint_up_arrow(Painter& p, const Rect& r, Color c) {
  int cx = r.left + r.width() / 2;
  int top = r.top + (r.height() - 3) / 2;
  p.hline(cx, cx + 1, top, c);
  for (int i = 0; i < 3; ++i) p.hline(cx - 1 - i, cx + 2 + i, top + 1 + i, c);
}

void paint_cross(Painter& p, const Rect& r, Color c) {
  // Six pixels of the shorter side stay out of the diagonals: a 16x16 box gives n = 10 rows, and a
  // side of six or less draws nothing.
  int n = std::min(r.width(), r.height()) - 6;
  int x = r.left + (r.width() - n) / 2;
  int y = r.top + (r.height() - n) / 2;
  for (int i = 0; i < n; ++i) {
    p.fill_rect({x + i, y + i, x + i + 2, y + i + 1}, c);
    p.fill_rect({x + n - 1 - i, y + i, x + n + 1 - i, y + i + 1}, c);
  }
}

void paint_text_line(Painter& p, const Rect& r, std::u16string_view text, const FontDesc& f, Color c,
                     bool centre) {
  int h = line_height(f);
  int x = centre ? r.left + (r.width() - text_width(f, text)) / 2 : r.left;
  Rect saved = p.clip();
  // The clip does not move with the origin but r does, so r is shifted before the two are
  // intersected. Intersecting keeps the caller's clip in force.
  p.set_clip(saved.intersect(r.offset(p.origin().x, p.origin().y)));
  p.draw_text(x, r.top + (r.height() - h) / 2, text, f, c);
  p.set_clip(saved);
}

void paint_scroll_bar(Painter& p, const WindowRecord& r, int count) {
  if (!has_scroll_bar(r)) return;
  int w = r.rect.width();
  int h = r.rect.height();
  Rect bar{w - 1 - kScrollBarWidth, 1, w - 1, h - 1};
  p.fill_rect(bar, theme::kFace);
  p.vline(bar.left, bar.top, bar.bottom, theme::kShadow);
  Rect up{bar.left + 1, bar.top, bar.right, bar.top + kScrollBarWidth};
  Rect down{bar.left + 1, bar.bottom - kScrollBarWidth, bar.right, bar.bottom};
  paint_up_arrow(p, up, theme::kText);
  paint_down_arrow(p, down, theme::kText);
  // The thumb shows which part of the rows is in view.
  int track = down.top - up.bottom;
  int rows = std::max(visible_rows(r), 1);
  int thumb = std::max(6, track * rows / std::max(count, 1));
  int max_top = std::max(1, count - rows);
  // With a 100-pixel track, 5 rows in view and 20 in all, the thumb is 25 pixels and max_top 15;
  // top_row 15 puts it 75 pixels down, touching the lower arrow. Both divisors are kept at 1 or
  // more for short and empty lists.
  int pos = up.bottom + (track - thumb) * std::min(r.top_row, max_top) / max_top;
  p.fill_rect({bar.left + 2, pos, bar.right - 1, pos + thumb}, theme::kShadow);
}

}  // namespace rz::ui::detail
