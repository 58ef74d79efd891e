/*
 * Works out where a list's scroll bars lie and turns pen input on them into scrolling. Geometry is
 * not stored: each call derives it from the window's size, contents and position, so painting and
 * hit testing agree. scroll_needs decides which bars appear, scroll_bar_box places their parts,
 * and scroll_by is the one place here that writes the position. A pen press is remembered in the
 * record from down to up, so a drag continues when the pen leaves the bar.
 */
#include "platform/ui/windows/scroll_bars.h"

#include <algorithm>

namespace rz::ui::detail {
namespace {

constexpr int kMinThumb = 6;
// Room a list box line keeps on each side of its text.
constexpr int kLineMargin = 2;

bool shows(const ScrollNeeds& n, ScrollAxis a) { return a == ScrollAxis::kVertical ? n.vertical : n.horizontal; }

int along(ScrollAxis a, Point p) { return a == ScrollAxis::kVertical ? p.y : p.x; }
int thumb_start(const ScrollBarBox& b) { return b.axis == ScrollAxis::kVertical ? b.thumb.top : b.thumb.left; }
int thumb_length(const ScrollBarBox& b) {
  return b.axis == ScrollAxis::kVertical ? b.thumb.height() : b.thumb.width();
}

// The parts of a bar that do not depend on its axis' position.
void place_bar(ScrollBarBox& b, const WindowRecord& r, const ScrollNeeds& n) {
  int w = r.rect.width();
  int h = r.rect.height();
  if (b.axis == ScrollAxis::kVertical) {
    // The bar lies inside the one pixel border and stops short when the other bar shows, which
    // leaves the corner free for both.
    b.bar = {w - 1 - kScrollBarWidth, 1, w - 1, h - 1 - (n.horizontal ? kScrollBarWidth : 0)};
    // Starts one pixel in, leaving the bar's first column to the dividing line that
    // paint_scroll_bars draws.
    b.back = {b.bar.left + 1, b.bar.top, b.bar.right, b.bar.top + kScrollBarWidth};
    b.forward = {b.bar.left + 1, b.bar.bottom - kScrollBarWidth, b.bar.right, b.bar.bottom};
    b.track_start = b.back.bottom;
    // Goes negative when the window is too short for two arrows; place_thumb treats that as no
    // track.
    b.track_length = b.forward.top - b.back.bottom;
  } else {
    b.bar = {1, h - 1 - kScrollBarWidth, w - 1 - (n.vertical ? kScrollBarWidth : 0), h - 1};
    b.back = {b.bar.left, b.bar.top + 1, b.bar.left + kScrollBarWidth, b.bar.bottom};
    b.forward = {b.bar.right - kScrollBarWidth, b.bar.top + 1, b.bar.right, b.bar.bottom};
    b.track_start = b.back.right;
    b.track_length = b.forward.left - b.back.right;
  }
}

// The thumb's length shows how much of the contents is in view, its place
// how far the view has moved.
void place_thumb(ScrollBarBox& b, int pos, int visible, int total) {
  visible = std::max(visible, 1);
  int track = std::max(b.track_length, 0);
  // With a track of 60 and 5 of 20 rows in view the thumb is 15 long. With 200 rows the share is
  // 1, raised to kMinThumb. The outer min keeps it inside a very short track.
  int length = std::min(std::max(kMinThumb, track * visible / std::max(total, 1)), track);
  b.max_pos = std::max(0, total - visible);
  // The stored position may lie past the end after rows were removed, so the bar works with a
  // clamped copy.
  b.pos = std::clamp(pos, 0, b.max_pos);
  // The thumb travels only track - length. With track 60, length 15 and max_pos 15, position 5
  // puts it 15 into the track and position 15 puts its end exactly at 60.
  int start = b.track_start + (track - length) * b.pos / std::max(1, b.max_pos);
  if (b.axis == ScrollAxis::kVertical) {
    b.thumb = {b.bar.left + 2, start, b.bar.right - 1, start + length};
  } else {
    b.thumb = {start, b.bar.top + 2, start + length, b.bar.bottom - 1};
  }
}

// Looks only along the bar's axis, so the caller must first check that the point is on the bar.
// The tests run from the ends inwards, and each relies on the earlier ones having failed.
ScrollPart part_at(const ScrollBarBox& b, Point p) {
  int at = along(b.axis, p);
  if (at < b.track_start) return ScrollPart::kLineBack;
  if (at >= b.track_start + b.track_length) return ScrollPart::kLineForward;
  if (at < thumb_start(b)) return ScrollPart::kPageBack;
  if (at >= thumb_start(b) + thumb_length(b)) return ScrollPart::kPageForward;
  return ScrollPart::kThumb;
}

// A page keeps one line of what was in view, so the reader keeps their place.
int step(const WindowRecord& r, ScrollAxis a, ScrollPart part) {
  // Vertical steps count rows and horizontal ones pixels, as top_row and scroll_x do.
  int line = a == ScrollAxis::kVertical ? 1 : kScrollLinePx;
  int page = a == ScrollAxis::kVertical ? std::max(1, visible_rows(r) - 1)
                                        : std::max(line, view_rect(r).width() - kScrollLinePx);
  switch (part) {
    case ScrollPart::kLineBack: return -line;
    case ScrollPart::kLineForward: return line;
    case ScrollPart::kPageBack: return -page;
    case ScrollPart::kPageForward: return page;
    case ScrollPart::kThumb:
    case ScrollPart::kNone: break;
  }
  return 0;
}

void drag_thumb(System& s, WindowRecord& r, Point p) {
  std::optional<ScrollBarBox> b = scroll_bar_box(r, r.scroll_press.axis);
  if (!b) return;
  int room = b->track_length - thumb_length(*b);
  if (room <= 0) return;
  // Subtracting grab keeps the thumb under the spot where the pen first touched it.
  int offset = std::clamp(along(b->axis, p) - r.scroll_press.grab - b->track_start, 0, room);
  // Inverts place_thumb, rounding to the nearest position. With room 45 and max_pos 15, an offset
  // of 20 gives (300 + 22) / 45 = 7.
  int to = (offset * b->max_pos + room / 2) / room;
  scroll_by(s, r, b->axis, to - b->pos);
}

}  // namespace

int content_width(const WindowRecord& r) {
  int width = 0;
  if (r.kind == WindowKind::kListView) {
    for (const Column& c : r.columns) width += c.width;
  } else if (r.kind == WindowKind::kListBox && (r.style & style::kHScroll)) {
    // A negative widest_line means not measured yet. Measuring every line is costly, so the result
    // is kept, and code that changes the items or the font has to make it negative again.
    if (r.widest_line < 0) {
      r.widest_line = 0;
      for (const std::u16string& line : r.items) r.widest_line = std::max(r.widest_line, text_width(r.font, line));
    }
    if (r.widest_line > 0) width = r.widest_line + 2 * kLineMargin;
  }
  return width;
}

ScrollNeeds scroll_needs(const WindowRecord& r) {
  int count = row_count(r);
  int inner = r.rect.width() - 2;
  int content = content_width(r);
  ScrollNeeds n;
  n.vertical = count > rows_fitting(r, false);
  n.horizontal = content > inner - (n.vertical ? kScrollBarWidth : 0);
  // Each bar takes room from the other. A horizontal bar costs height, so rows that fitted before
  // may now need the vertical bar too. No further round is needed: the vertical bar only narrows
  // the view, and the horizontal one is already on.
  if (n.horizontal && !n.vertical) n.vertical = count > rows_fitting(r, true);
  return n;
}

Rect view_rect(const WindowRecord& r) {
  ScrollNeeds n = scroll_needs(r);
  return {1, 1, r.rect.width() - 1 - (n.vertical ? kScrollBarWidth : 0),
          r.rect.height() - 1 - (n.horizontal ? kScrollBarWidth : 0)};
}

std::optional<ScrollBarBox> scroll_bar_box(const WindowRecord& r, ScrollAxis a) {
  ScrollNeeds n = scroll_needs(r);
  if (!shows(n, a)) return std::nullopt;
  ScrollBarBox b;
  b.axis = a;
  place_bar(b, r, n);
  if (a == ScrollAxis::kVertical) {
    place_thumb(b, r.top_row, rows_fitting(r, n.horizontal), row_count(r));
  } else {
    place_thumb(b, r.scroll_x, view_rect(r).width(), content_width(r));
  }
  return b;
}

Rect scroll_corner(const WindowRecord& r) {
  ScrollNeeds n = scroll_needs(r);
  if (!n.vertical || !n.horizontal) return {};
  int w = r.rect.width();
  int h = r.rect.height();
  return {w - 1 - kScrollBarWidth, h - 1 - kScrollBarWidth, w - 1, h - 1};
}

int scroll_pos(const WindowRecord& r, ScrollAxis a) {
  // Gives the clamped position, which can differ from the stored top_row or scroll_x.
  std::optional<ScrollBarBox> b = scroll_bar_box(r, a);
  return b ? b->pos : 0;
}

int scroll_max(const WindowRecord& r, ScrollAxis a) {
  std::optional<ScrollBarBox> b = scroll_bar_box(r, a);
  return b ? b->max_pos : 0;
}

bool scroll_by(System& s, WindowRecord& r, ScrollAxis a, int delta) {
  std::optional<ScrollBarBox> b = scroll_bar_box(r, a);
  if (!b) return false;
  int to = std::clamp(b->pos + delta, 0, b->max_pos);
  int& stored = a == ScrollAxis::kVertical ? r.top_row : r.scroll_x;
  bool moved = to != b->pos;
  // A stored value out of range is repaired even when the view does not move. With 30 stored, a
  // maximum of 20 and delta 0, it becomes 20 and the window is redrawn, yet the result is false.
  if (moved || stored != to) {
    stored = to;
    s.invalidate(r);
  }
  return moved;
}

// Returns true when the bars have used the event, so the caller should not treat it as a tap on a
// row.
bool scroll_pen(System& s, WindowRecord& r, const Message& m) {
  Point p = point_from_param(m.lparam);
  ScrollPress& press = r.scroll_press;
  switch (m.msg) {
    case msg::kLButtonDown:
    case msg::kLButtonDblClk:
      // Drops a press whose release never arrived. A double click counts as another press, so
      // quick taps on an arrow each scroll.
      press = {};
      for (ScrollAxis a : {ScrollAxis::kVertical, ScrollAxis::kHorizontal}) {
        std::optional<ScrollBarBox> b = scroll_bar_box(r, a);
        if (!b || !b->bar.contains(p)) continue;
        press = {true, a, part_at(*b, p), 0};
        if (press.part == ScrollPart::kThumb) {
          // Remembers how far into the thumb the pen landed: 40 on a thumb starting at 35 gives 5.
          press.grab = along(a, p) - thumb_start(*b);
        } else {
          scroll_by(s, r, a, step(r, a, press.part));
        }
        return true;
      }
      // The corner between the bars belongs to neither; a press there does not scroll but is
      // consumed, as are the moves and release after it.
      press.active = scroll_corner(r).contains(p);
      return press.active;
    case msg::kMouseMove:
      if (!press.active) return false;
      if (press.part == ScrollPart::kThumb) drag_thumb(s, r, p);
      return true;
    case msg::kLButtonUp:
      if (!press.active) return false;
      press = {};
      return true;
    default:
      return false;
  }
}

}  // namespace rz::ui::detail
