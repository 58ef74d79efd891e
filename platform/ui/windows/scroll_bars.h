#pragma once
// The scroll bars of the lists (list box, open drop-down list, list view):
// which a list shows, where their parts are, and what the pen does on them.
// Painting, the pen and automation all read the parts from here, so a tap
// lands where the part is drawn.
//
// A list shows a vertical bar while it has more rows than fit. A list view
// shows a horizontal bar while its columns are wider than the area beside a
// vertical bar; a list box does so only with style::kHScroll, measured by its
// widest line. Each bar takes room from the other's axis, so a horizontal bar
// can bring in a vertical one.

#include <optional>

#include "platform/ui/windows/layout.h"

namespace rz::ui::detail {

// An arrow moves the view by one row, or by this many pixels sideways.
inline constexpr int kScrollLinePx = 8;

struct ScrollNeeds {
  bool vertical = false;
  bool horizontal = false;
};
ScrollNeeds scroll_needs(const WindowRecord& r);

// Sideways extent of the contents in pixels: the sum of a list view's column
// widths, a horizontally scrolling list box's widest line with its margins;
// 0 for lists that do not scroll sideways.
int content_width(const WindowRecord& r);
// Where rows (and a list view's header) are drawn: inside the frame, beside
// and above the bars. Client coordinates of the list.
Rect view_rect(const WindowRecord& r);

// One bar in the list's client coordinates. Positions count rows on the
// vertical axis and pixels on the horizontal one.
struct ScrollBarBox {
  ScrollAxis axis = ScrollAxis::kVertical;
  Rect bar;      // the whole bar, with the line that parts it from the rows
  Rect back;     // up or left arrow
  Rect forward;  // down or right arrow
  Rect thumb;
  int track_start = 0;   // along the axis, between the arrows
  int track_length = 0;
  int pos = 0;
  int max_pos = 0;
};
std::optional<ScrollBarBox> scroll_bar_box(const WindowRecord& r, ScrollAxis a);
Rect scroll_corner(const WindowRecord& r);  // between two bars; empty unless both show

// The view's position (0 when the axis has no bar) and how far it can go.
int scroll_pos(const WindowRecord& r, ScrollAxis a);
int scroll_max(const WindowRecord& r, ScrollAxis a);
// Moves the view by delta rows or pixels, within its range; true when it moved.
bool scroll_by(System& s, WindowRecord& r, ScrollAxis a, int delta);

// A pen message for a list (client coordinates): true when its scroll bars
// took it. A press on an arrow moves a line, on the track a page; a press on
// the thumb drags it until the pen comes up.
bool scroll_pen(System& s, WindowRecord& r, const Message& m);

}  // namespace rz::ui::detail
