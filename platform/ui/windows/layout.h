#pragma once
// Where the parts of controls, bars and frames are, shared by painting, the
// input router and automation so that a tap lands where things are drawn.

#include <vector>

#include "platform/ui/windows/system.h"

namespace rz::ui::detail {

int line_height(const FontDesc& f);
int row_height(const WindowRecord& r);        // list box, drop list, list view rows
int combo_closed_height(const WindowRecord& r);
int list_view_header_height(const WindowRecord& r);
int rows_top(const WindowRecord& r);          // first pixel row below the frame (and a list view's header)
int row_count(const WindowRecord& r);         // lines of a list box or drop list, rows of a list view
// Rows that fit above a horizontal scroll bar (hbar) or the bottom frame.
int rows_fitting(const WindowRecord& r, bool hbar);
int visible_rows(const WindowRecord& r);       // rows that fit in a list as it is shown
bool has_vertical_bar(const WindowRecord& r);  // scroll_bars.h says which bars a list shows
inline constexpr int kScrollBarWidth = 11;
// The rectangle a tap must hit, in the parent's client coordinates (a
// closed drop-down list is only as tall as its box).
Rect hit_rect(const WindowRecord& r);
// The row under a client point, -1 outside the rows.
int row_at(const WindowRecord& r, Point client);
// The client rectangle of a visible row; empty when scrolled out.
Rect row_rect(const WindowRecord& r, int row);

// Frame parts of a top-level window, in window coordinates.
Rect caption_rect(const System& s, const WindowRecord& r);
Rect close_box_rect(const System& s, const WindowRecord& r);
Rect done_box_rect(const System& s, const WindowRecord& r);

// Bars: lays out the buttons (text width, then the close box at the right).
void layout_bar(WindowRecord& bar);
Rect bar_close_rect(const WindowRecord& bar);

// Pop-up menus.
struct PopupItemBox {
  Rect rect;  // client coordinates
  int index;
};
std::vector<PopupItemBox> popup_layout(const WindowRecord& popup);
Size popup_size(const WindowRecord& popup);

}  // namespace rz::ui::detail
