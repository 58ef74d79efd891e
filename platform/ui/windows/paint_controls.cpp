// Painting of the controls inside a window's client area.

#include <algorithm>

#include "platform/ui/resources.h"
#include "platform/ui/windows/edit_text.h"
#include "platform/ui/windows/layout.h"
#include "platform/ui/windows/menu_store.h"
#include "platform/ui/windows/paint_parts.h"
#include "platform/ui/windows/scroll_bars.h"
#include "platform/ui/windows/theme.h"

namespace rz::ui::detail {
namespace {

Color text_colour(const WindowRecord& r) { return r.enabled ? theme::kText : theme::kGrayText; }

void static_text(const WindowRecord& r, Painter& p) {
  Rect box{0, 0, r.rect.width(), r.rect.height()};
  // Own colours replace both the background and the text colour, so such a text does not turn gray
  // when disabled.
  if (r.has_colors) p.fill_rect(box, r.back_color);
  p.draw_wrapped(box, r.text, r.font, r.has_colors ? r.text_color : text_colour(r));
}

void icon(const WindowRecord& r, Painter& p) {
  if (const Bitmap* b = icon_bitmap(r.icon)) p.draw_bitmap(0, 0, *b);
}

void line(const WindowRecord& r, Painter& p) {
  p.hline(0, r.rect.width(), 0, theme::kShadow);
  // The light line under the dark one gives an etched look, and needs a second pixel row.
  if (r.rect.height() > 1) p.hline(0, r.rect.width(), 1, theme::kHighlight);
}

void button(const WindowRecord& r, Painter& p) {
  Rect box{0, 0, r.rect.width(), r.rect.height()};
  p.fill_rect(box, r.pressed ? theme::kShadow : theme::kFace);
  p.frame_rect(box, theme::kDarkShadow);
  // The default button gets a second frame just inside the first.
  if (r.style & style::kDefault) p.frame_rect({1, 1, box.right - 1, box.bottom - 1}, theme::kDarkShadow);
  // Moving the text one pixel right and down makes the button look pushed in.
  Rect text = r.pressed ? box.offset(1, 1) : box;
  paint_text_line(p, text, strip_access_keys(r.text), r.font, r.pressed ? theme::kHighlight : text_colour(r), true);
}

// Shared by list boxes and open drop lists, which differ only in the frame their callers draw
// first. Scrolling down changes the first row drawn, scrolling sideways shifts the text.
void rows(const WindowRecord& r, Painter& p, const std::vector<std::u16string>& items) {
  int sx = scroll_pos(r, ScrollAxis::kHorizontal);
  {
    // Keeps text shifted left from running over the frame. The scope closes before the bars are
    // painted, so they are not clipped by it.
    ClipScope view(p, view_rect(r));
    for (int i = r.top_row; i < static_cast<int>(items.size()); ++i) {
      Rect row = row_rect(r, i);
      // row_rect is empty past the last visible row, and that ends the loop without painting
      // hidden rows.
      if (row.empty()) break;
      bool sel = i == r.selection;
      if (sel) p.fill_rect(row, theme::kSelection);
      // Only the left edge moves with the scroll position; the selection bar and the right edge
      // stay. With a row starting at 1 and a scroll of 30, the text starts at -27.
      paint_text_line(p, Rect{row.left + 2 - sx, row.top, row.right - 1, row.bottom}, items[static_cast<std::size_t>(i)],
                      r.font, sel ? theme::kSelectionText : theme::kText);
    }
  }
  paint_scroll_bars(p, r);
}

void list_box(const WindowRecord& r, Painter& p) {
  paint_sunken_box(p, {0, 0, r.rect.width(), r.rect.height()}, theme::kWindow);
  rows(r, p, r.items);
}

void drop_list(const WindowRecord& r, Painter& p) {
  p.fill_rect({0, 0, r.rect.width(), r.rect.height()}, theme::kWindow);
  p.frame_rect({0, 0, r.rect.width(), r.rect.height()}, theme::kDarkShadow);
  rows(r, p, r.items);
}

void combo_box(const WindowRecord& r, Painter& p) {
  // Draws only the closed box, as the record may be taller than that.
  int h = combo_closed_height(r);
  int w = r.rect.width();
  paint_sunken_box(p, {0, 0, w, h}, r.enabled ? theme::kWindow : theme::kFace);
  // The arrow takes a part about as wide as the box is high: for 100 by 16 it spans 84..99, and
  // the text ends at 83.
  Rect arrow{w - h, 1, w - 1, h - 1};
  p.fill_rect(arrow, theme::kFace);
  p.vline(arrow.left, 1, h - 1, theme::kShadow);
  paint_down_arrow(p, arrow, theme::kText);
  // With no selection, or one past the items, the box stays empty.
  if (r.selection >= 0 && r.selection < static_cast<int>(r.items.size())) {
    paint_text_line(p, {3, 1, arrow.left - 1, h - 1}, r.items[static_cast<std::size_t>(r.selection)], r.font,
                    text_colour(r));
  }
}

// The header and the rows move sideways together; the bars stay put.
void list_view(const WindowRecord& r, Painter& p) {
  int w = r.rect.width();
  paint_sunken_box(p, {0, 0, w, r.rect.height()}, theme::kWindow);
  int hh = list_view_header_height(r);
  int sx = scroll_pos(r, ScrollAxis::kHorizontal);
  {
    ClipScope view(p, view_rect(r));
    p.fill_rect({1, 1, w - 1, 1 + hh}, theme::kFace);
    p.hline(1, w - 1, hh, theme::kShadow);
    // Columns follow one another from the scrolled left edge. With widths 50 and 60 and a scroll
    // of 20 they start at -19 and 31, with dividers at 30 and 90.
    int x = 1 - sx;
    for (const Column& c : r.columns) {
      paint_text_line(p, {x + 3, 1, std::min(x + c.width - 2, w - 1), hh}, c.heading, r.font, theme::kText);
      p.vline(x + c.width - 1, 2, hh - 1, theme::kShadow);
      x += c.width;
    }
    for (int i = r.top_row; i < static_cast<int>(r.rows.size()); ++i) {
      Rect row = row_rect(r, i);
      if (row.empty()) break;
      bool sel = i == r.selection;
      if (sel) p.fill_rect(row, theme::kSelection);
      const auto& cells = r.rows[static_cast<std::size_t>(i)];
      int cx = 1 - sx;
      // Rows can have more or fewer cells than there are columns, so both limits count. Without
      // columns the first cell is still drawn, across the full width.
      for (std::size_t c = 0; c < cells.size() && c < std::max<std::size_t>(r.columns.size(), 1); ++c) {
        int cw = r.columns.empty() ? w : r.columns[c].width;
        paint_text_line(p, {cx + 3, row.top, std::min(cx + cw - 2, row.right), row.bottom}, cells[c], r.font,
                        sel ? theme::kSelectionText : theme::kText);
        cx += cw;
      }
    }
  }
  paint_scroll_bars(p, r);
}

void edit(const System& s, const WindowRecord& r, Painter& p) {
  const bool writable = r.enabled && !(r.style & style::kReadOnly);
  paint_sunken_box(p, {0, 0, r.rect.width(), r.rect.height()}, writable ? theme::kWindow : theme::kFace);
  const Rect inner = edit_text_rect(r);
  // The text starts left of the inner rectangle once it is scrolled, so the clip must be in place
  // before it is drawn; it covers the caret too.
  ClipScope clip(p, inner);
  paint_text_line(p, {inner.left - r.scroll_x, inner.top, inner.right, inner.bottom}, edit_shown_text(r), r.font,
                  text_colour(r));
  // Only the control with the focus shows a caret, centred on the text line: in an inner height of
  // 20 with a 10 pixel line it starts 5 down.
  if (s.focus == r.handle) {
    const int h = line_height(r.font);
    const int top = inner.top + (inner.height() - h) / 2;
    p.vline(edit_caret_x(r), top, top + h, theme::kText);
  }
}

}  // namespace

void paint_bar_buttons(System& s, const WindowRecord& r, Painter& p);

// Picks the painter for a control's kind. The painters draw from 0,0, so the caller must hand over
// a Painter whose origin is the control's top left corner.
void paint_control(System& s, const RecordPtr& r, Painter& p) {
  switch (r->kind) {
    case WindowKind::kStatic: static_text(*r, p); break;
    case WindowKind::kIcon: icon(*r, p); break;
    case WindowKind::kLine: line(*r, p); break;
    case WindowKind::kButton: button(*r, p); break;
    case WindowKind::kListBox: list_box(*r, p); break;
    case WindowKind::kComboBox: combo_box(*r, p); break;
    case WindowKind::kListView: list_view(*r, p); break;
    case WindowKind::kDropList: drop_list(*r, p); break;
    case WindowKind::kEdit: edit(s, *r, p); break;
    case WindowKind::kCommandBar:
    case WindowKind::kMenuBar: paint_bar_buttons(s, *r, p); break;
    // These kinds are not controls inside a client area, so nothing is drawn for them here. They
    // are listed rather than left to a default so that the compiler can warn about a new kind.
    case WindowKind::kWindow:
    case WindowKind::kDialog:
    case WindowKind::kPopupMenu: break;
  }
}

}  // namespace rz::ui::detail
