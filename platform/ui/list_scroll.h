#pragma once
// Scrolling of the lists (list box, report list view): where the view is and
// moving it as the scroll bars do. A list shows a vertical bar while it has
// more rows than fit; a list view shows a horizontal bar while its columns
// are wider than the list, a list box with style::kHScroll while its widest
// line is. The pen works the bars: an arrow moves one row or 8 pixels, the
// track beside the thumb a page, and the thumb can be dragged.

#include <optional>

#include "platform/ui/types.h"

namespace rz::ui {

struct ListScroll {
  bool vertical_bar = false;
  bool horizontal_bar = false;
  int top_row = 0;      // first row in view
  int max_top_row = 0;
  int x = 0;            // pixels scrolled sideways
  int max_x = 0;
  friend bool operator==(const ListScroll&, const ListScroll&) = default;
};

// nullopt when h is not a list box or list view.
std::optional<ListScroll> get_list_scroll(Hwnd h);
// Moves the view by dx pixels sideways and dy rows, kept within range (an
// axis without a bar does not move). false when h is not a list box or
// list view.
bool scroll_list(Hwnd h, int dx, int dy);

}  // namespace rz::ui
