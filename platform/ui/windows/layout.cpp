/*
 * Computes where the parts of lists, combo boxes, captions, bars and pop-up menus lie, from a
 * window record's font, style and size. Nearly all of it is worked out afresh on each call;
 * layout_bar is the exception, because it stores a rectangle in each button. The row functions
 * build on rows_top, row_height and visible_rows, so row_at and row_rect agree as long as both
 * keep using them.
 */
#include "platform/ui/windows/layout.h"

#include <algorithm>

#include "platform/ui/menu.h"
#include "platform/ui/windows/menu_store.h"
#include "platform/ui/windows/scroll_bars.h"
#include "platform/ui/windows/theme.h"

namespace rz::ui::detail {

int line_height(const FontDesc& f) {
  std::optional<FontMetrics> m = font_metrics(f);
  return m ? m->height : 10;
}

int row_height(const WindowRecord& r) { return line_height(r.font) + 2; }

// The box is one line plus 6 pixels but no taller than the record: with a 10 pixel line, a record
// 80 high gives 16 and one 12 high gives 12.
int combo_closed_height(const WindowRecord& r) {
  return std::min(line_height(r.font) + 6, std::max(r.rect.height(), 1));
}

int list_view_header_height(const WindowRecord& r) { return line_height(r.font) + 5; }

int rows_top(const WindowRecord& r) { return r.kind == WindowKind::kListView ? 1 + list_view_header_height(r) : 1; }

int row_count(const WindowRecord& r) {
  return static_cast<int>(r.kind == WindowKind::kListView ? r.rows.size() : r.items.size());
}

int rows_fitting(const WindowRecord& r, bool hbar) {
  // Takes off the header, the top and bottom frame and the bar. A list box 100 high with 12 pixel
  // rows has 98 left, so 8 whole rows, or 7 with the bar.
  int h = r.rect.height() - rows_top(r) - 1 - (hbar ? kScrollBarWidth : 0);
  return std::max(0, h / row_height(r));
}

int visible_rows(const WindowRecord& r) { return rows_fitting(r, scroll_needs(r).horizontal); }

bool has_vertical_bar(const WindowRecord& r) { return scroll_needs(r).vertical; }

Rect hit_rect(const WindowRecord& r) {
  if (r.kind == WindowKind::kComboBox) return {r.rect.left, r.rect.top, r.rect.right, r.rect.top + combo_closed_height(r)};
  return r.rect;
}

int row_at(const WindowRecord& r, Point p) {
  int top = rows_top(r);
  // Points above the rows must go first: the division below rounds toward zero and would put them
  // in the first row.
  if (p.y < top || p.x < 0 || p.x >= r.rect.width()) return -1;
  int row = r.top_row + (p.y - top) / row_height(r);
  // Rejects the strip below the last whole row, where row_rect gives no rectangle either.
  if ((p.y - top) / row_height(r) >= visible_rows(r)) return -1;
  return row < row_count(r) ? row : -1;
}

Rect row_rect(const WindowRecord& r, int row) {
  int i = row - r.top_row;
  if (i < 0 || i >= visible_rows(r) || row >= row_count(r)) return {};
  int y = rows_top(r) + i * row_height(r);
  int right = r.rect.width() - 1 - (has_vertical_bar(r) ? kScrollBarWidth : 0);
  return {1, y, right, y + row_height(r)};
}

Rect caption_rect(const System& s, const WindowRecord& r) {
  if (r.parent || !((r.style & style::kCaption) || r.done_button)) return {};
  Rect c = s.client_area(r);
  return {c.left, c.top - theme::kCaptionHeight, c.right, c.top};
}

Rect close_box_rect(const System& s, const WindowRecord& r) {
  if (!(r.style & style::kSysMenu) || r.done_button) return {};
  Rect cap = caption_rect(s, r);
  if (cap.empty()) return {};
  int side = cap.height() - 4;
  return {cap.right - side - 2, cap.top + 2, cap.right - 2, cap.top + 2 + side};
}

Rect done_box_rect(const System& s, const WindowRecord& r) {
  if (!r.done_button) return {};
  Rect cap = caption_rect(s, r);
  int w = 26;
  return {cap.right - w - 2, cap.top + 2, cap.right - 2, cap.bottom - 2};
}

// Each button is its text without '&' marks plus 12 pixels, with a gap of 2. Texts 20 and 30 wide
// give 2..34 and 36..78.
void layout_bar(WindowRecord& bar) {
  int x = 2;
  int h = bar.rect.height();
  for (BarButton& b : bar.buttons) {
    int w = text_width(bar.font, strip_access_keys(b.text)) + 12;
    b.rect = {x, 2, x + w, h - 2};
    x += w + 2;
  }
}

Rect bar_close_rect(const WindowRecord& bar) {
  if (!bar.close_button) return {};
  int h = bar.rect.height();
  int side = h - 8;
  return {bar.rect.width() - side - 4, 4, bar.rect.width() - 4, 4 + side};
}

static int popup_item_height(const WindowRecord& p) { return line_height(p.font) + 5; }
static constexpr int kSeparatorHeight = 5;
static constexpr int kCheckColumn = 14;

std::vector<PopupItemBox> popup_layout(const WindowRecord& p) {
  std::vector<PopupItemBox> out;
  std::optional<std::vector<MenuItem>> items = menu_items(p.menu);
  if (!items) return out;
  int y = 2;
  // Takes the width from popup_size, so both must count heights alike. With 15 pixel items, item,
  // separator, item lie at 2..17, 17..22 and 22..37, and the window is 41 high.
  int w = popup_size(p).width - 2;
  for (std::size_t i = 0; i < items->size(); ++i) {
    int h = ((*items)[i].flags & menu_flag::kSeparator) ? kSeparatorHeight : popup_item_height(p);
    out.push_back({{1, y, w - 1, y + h}, static_cast<int>(i)});
    y += h;
  }
  return out;
}

Size popup_size(const WindowRecord& p) {
  std::optional<std::vector<MenuItem>> items = menu_items(p.menu);
  int w = 40;
  int h = 4;
  if (items) {
    for (const MenuItem& i : *items) {
      if (i.flags & menu_flag::kSeparator) {
        h += kSeparatorHeight;
      } else {
        h += popup_item_height(p);
        w = std::max(w, text_width(p.font, strip_access_keys(i.text)) + kCheckColumn + 14);
      }
    }
  }
  return {w + 2, h + 2};
}

}  // namespace rz::ui::detail
