/*
 * Draws the small shapes, text lines and scroll bars that the larger painters put together. Shapes
 * are given in coordinates relative to the painter's origin, whereas the painter's clip is
 * absolute, so code that narrows the clip first offsets its rectangle by the origin. The scroll
 * bar painter takes its geometry from scroll_bar_box and only adds colours and arrows. Text lines
 * and ClipScope both restore the clip they found.
 */
#include "platform/ui/windows/paint_parts.h"

#include <algorithm>

#include "platform/ui/windows/layout.h"
#include "platform/ui/windows/scroll_bars.h"
#include "platform/ui/windows/theme.h"

namespace rz::ui::detail {

void paint_sunken_box(Painter& p, const Rect& r, Color fill) {
  p.fill_rect(r, fill);
  p.frame_rect(r, theme::kShadow);
}

void paint_check_mark(Painter& p, int x, int y, Color c) {
  // A 7x7 tick, two pixels thick.
  static constexpr int kDy[] = {3, 4, 5, 4, 3, 2, 1};
  // Each step fills one column two rows high. Column 2 is the lowest, covering rows y + 5 and y +
  // 6.
  for (int i = 0; i < 7; ++i) p.fill_rect({x + i, y + kDy[i], x + i + 1, y + kDy[i] + 2}, c);
}

void paint_down_arrow(Painter& p, const Rect& r, Color c) {
  int cx = r.left + r.width() / 2;
  int top = r.top + (r.height() - 3) / 2;
  // The row spans shrink by one pixel at each end, 7, 5 and 3 wide, and the last line adds the one
  // pixel tip at cx.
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
  // Leaves a margin of about 3 pixels around the cross. A 15 by 13 box gives n = 7, placed 4 in
  // and 3 down; a side of 6 or less gives no strokes at all.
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
  // Text too long for r is cut at its edges. Centred text wider than r starts left of it and loses
  // both ends.
  p.set_clip(saved.intersect(r.offset(p.origin().x, p.origin().y)));
  p.draw_text(x, r.top + (r.height() - h) / 2, text, f, c);
  p.set_clip(saved);
}

void paint_left_arrow(Painter& p, const Rect& r, Color c) {
  int left = r.left + (r.width() - 3) / 2;
  int cy = r.top + r.height() / 2;
  p.vline(left, cy, cy + 1, c);
  for (int i = 0; i < 3; ++i) p.vline(left + 1 + i, cy - 1 - i, cy + 2 + i, c);
}

void paint_right_arrow(Painter& p, const Rect& r, Color c) {
  int left = r.left + (r.width() - 3) / 2;
  int cy = r.top + r.height() / 2;
  for (int i = 0; i < 3; ++i) p.vline(left + i, cy - 3 + i, cy + 4 - i, c);
  p.vline(left + 3, cy, cy + 1, c);
}

void paint_scroll_bars(Painter& p, const WindowRecord& r) {
  for (ScrollAxis a : {ScrollAxis::kVertical, ScrollAxis::kHorizontal}) {
    std::optional<ScrollBarBox> b = scroll_bar_box(r, a);
    if (!b) continue;
    p.fill_rect(b->bar, theme::kFace);
    if (a == ScrollAxis::kVertical) {
      p.vline(b->bar.left, b->bar.top, b->bar.bottom, theme::kShadow);
      paint_up_arrow(p, b->back, theme::kText);
      paint_down_arrow(p, b->forward, theme::kText);
    } else {
      p.hline(b->bar.left, b->bar.right, b->bar.top, theme::kShadow);
      paint_left_arrow(p, b->back, theme::kText);
      paint_right_arrow(p, b->forward, theme::kText);
    }
    // The thumb goes on after the bar's face, which would otherwise cover it.
    p.fill_rect(b->thumb, theme::kShadow);
  }
  p.fill_rect(scroll_corner(r), theme::kFace);
}

// Saves the clip before narrowing it. Nested scopes must end in reverse order, or an outer clip is
// replaced by an inner one.
ClipScope::ClipScope(Painter& p, const Rect& local) : painter_(p), saved_(p.clip()) {
  p.set_clip(saved_.intersect(local.offset(p.origin().x, p.origin().y)));
}

ClipScope::~ClipScope() { painter_.set_clip(saved_); }

}  // namespace rz::ui::detail
