// Painting of top-level frames, bars, pop-up menus and the task bar, and
// the walk over a window and its children.

#include <algorithm>

#include "platform/ui/menu.h"
#include "platform/ui/resources.h"
#include "platform/ui/screen.h"
#include "platform/ui/windows/compositor.h"
#include "platform/ui/windows/input.h"
#include "platform/ui/windows/layout.h"
#include "platform/ui/windows/menu_store.h"
#include "platform/ui/windows/paint_parts.h"
#include "platform/ui/windows/theme.h"

namespace rz::ui::detail {
namespace {

bool is_active(const System& s, const WindowRecord& r) { return s.foreground == r.handle; }

// Draws in the window's own coordinates, so the box starts at 0,0. Face and border come first
// because the caption and its boxes are painted over them; a window whose caption_rect is empty
// gets only those two.
void dialog_frame(System& s, const WindowRecord& r, Painter& p) {
  Rect box{0, 0, r.rect.width(), r.rect.height()};
  p.fill_rect(box, theme::kFace);
  p.frame_rect(box, theme::kDarkShadow);
  Rect cap = caption_rect(s, r);
  if (cap.empty()) return;
  p.fill_rect(cap, is_active(s, r) ? theme::kActiveCaption : theme::kInactiveCaption);
  FontDesc bold = r.font;
  bold.weight = 700;
  Rect close = close_box_rect(s, r);
  Rect done = done_box_rect(s, r);
  // The title stops 2 pixels short of the box that follows it. The close box decides when there is
  // one, then the done box, and with neither the text runs to the caption's right edge less 2.
  int text_right = !close.empty() ? close.left - 2 : !done.empty() ? done.left - 2 : cap.right - 2;
  paint_text_line(p, {cap.left + 4, cap.top, text_right, cap.bottom}, r.text, bold, theme::kCaptionText);
  if (!close.empty()) {
    p.fill_rect(close, theme::kFace);
    p.frame_rect(close, theme::kDarkShadow);
    paint_cross(p, close, theme::kText);
  }
  if (!done.empty()) {
    p.frame_rect(done, theme::kCaptionText);
    paint_text_line(p, done, u"ok", bold, theme::kCaptionText, true);
  }
}

void popup_menu(const WindowRecord& r, Painter& p) {
  Rect box{0, 0, r.rect.width(), r.rect.height()};
  p.fill_rect(box, theme::kFace);
  p.frame_rect(box, theme::kDarkShadow);
  std::optional<std::vector<MenuItem>> items = menu_items(r.menu);
  // A menu handle that yields no items leaves just the framed box.
  if (!items) return;
  for (const PopupItemBox& b : popup_layout(r)) {
    // The index is used unchecked, so popup_layout must number its boxes by position in the same
    // menu that menu_items returned.
    const MenuItem& i = (*items)[static_cast<std::size_t>(b.index)];
    if (i.flags & menu_flag::kSeparator) {
      // A dark line with a light one directly below looks like an engraved groove. For a box with
      // top 20 and height 8 the lines fall on rows 23 and 24.
      int y = b.rect.top + b.rect.height() / 2 - 1;
      p.hline(b.rect.left + 2, b.rect.right - 2, y, theme::kShadow);
      p.hline(b.rect.left + 2, b.rect.right - 2, y + 1, theme::kHighlight);
      continue;
    }
    bool hot = b.index == r.hot_item;
    // Gray wins over the selection colour, so a grayed item under the pen keeps gray text although
    // its row is still filled as selected. The fill has to come before the tick and the text.
    Color fg = (i.flags & menu_flag::kGrayed) ? theme::kGrayText : hot ? theme::kSelectionText : theme::kText;
    if (hot) p.fill_rect(b.rect, theme::kSelection);
    if (i.flags & menu_flag::kChecked) paint_check_mark(p, b.rect.left + 4, b.rect.top + (b.rect.height() - 8) / 2, fg);
    paint_text_line(p, {b.rect.left + 16, b.rect.top, b.rect.right - 4, b.rect.bottom}, strip_access_keys(i.text),
                    r.font, fg);
  }
}

}  // namespace

void paint_bar_buttons(System& s, const WindowRecord& r, Painter& p) {
  int w = r.rect.width();
  int h = r.rect.height();
  if (r.kind == WindowKind::kCommandBar) {
    p.hline(0, w, h - 1, theme::kShadow);
  } else {
    p.hline(0, w, 0, theme::kHighlight);
  }
  RecordPtr open = s.get(r.open_popup);
  for (const BarButton& b : r.buttons) {
    // A button looks pressed while the open pop-up shows its menu. If no record is found for
    // open_popup, the buttons are all drawn up.
    bool down = open && open->menu == b.popup;
    p.fill_rect(b.rect, down ? theme::kShadow : theme::kFace);
    if (down) p.frame_rect(b.rect, theme::kDarkShadow);
    paint_text_line(p, b.rect, strip_access_keys(b.text), r.font, down ? theme::kHighlight : theme::kText, true);
  }
  Rect close = bar_close_rect(r);
  if (!close.empty()) {
    p.fill_rect(close, theme::kFace);
    p.frame_rect(close, theme::kDarkShadow);
    paint_cross(p, close, theme::kText);
  }
}

void paint_frame(System& s, const RecordPtr& r, Painter& p) {
  // Only top-level windows get a frame here; a child returns at once and draws itself in
  // paint_control.
  if (r->parent) return;
  switch (r->kind) {
    case WindowKind::kPopupMenu: popup_menu(*r, p); break;
    case WindowKind::kMenuBar: p.fill_rect({0, 0, r->rect.width(), r->rect.height()}, theme::kFace); break;
    case WindowKind::kDropList: break;
    default: dialog_frame(s, *r, p); break;
  }
}

// Expects the painter's origin on the window's top-left and puts origin and clip back before
// returning. The clip is kept in absolute coordinates while drawing is relative to the origin,
// hence the offsets by o.
void paint_window(System& s, const RecordPtr& r, Painter& p) {
  Point o = p.origin();
  Rect saved = p.clip();
  Rect own{o.x, o.y, o.x + r->rect.width(), o.y + r->rect.height()};
  Rect clip = saved.intersect(own);
  // An empty clip skips the whole subtree, since children are clipped to this window's client area
  // and could not show either.
  if (!clip.empty()) {
    p.set_clip(clip);
    paint_frame(s, r, p);
    Rect ca = s.client_area(*r);
    Point co{o.x + ca.left, o.y + ca.top};
    Rect cclip = clip.intersect(ca.offset(o.x, o.y));
    p.set_origin(co);
    p.set_clip(cclip);
    p.set_client({0, 0, ca.width(), ca.height()});
    bool erasable = r->kind == WindowKind::kCommandBar || r->kind == WindowKind::kWindow || r->kind == WindowKind::kDialog;
    // The handler receives the painter itself through the WParam, and a non-zero answer means the
    // background is done. Otherwise only a command bar is filled here; a top-level window or
    // dialog already has its face from dialog_frame.
    if (erasable && r->handler && s.send(r->handle, msg::kEraseBackground, reinterpret_cast<WParam>(&p), 0) != 0) {
      // The program painted the background.
    } else if (r->kind == WindowKind::kCommandBar) {
      p.fill_rect({0, 0, ca.width(), ca.height()}, theme::kFace);
    }
    // The erase handler may have moved the origin or changed the clip on the shared painter, so
    // both are set again before the control paints.
    p.set_origin(co);
    p.set_clip(cclip);
    paint_control(s, r, p);
    // Works on a copy of the list because painting a child can run program code that adds or
    // destroys windows. Each handle is looked up again, so one that has gone is skipped.
    std::vector<Hwnd> children = r->children;
    for (Hwnd h : children) {
      RecordPtr c = s.get(h);
      if (!c || !c->visible) continue;
      // A child's rect is relative to the client area: with the client at 1,20 and the child at
      // 10,5 the origin becomes 11,25.
      p.set_origin({co.x + c->rect.left, co.y + c->rect.top});
      paint_window(s, c, p);
      p.set_clip(cclip);
    }
  }
  p.set_origin(o);
  p.set_clip(saved);
}

void paint_task_bar(System& s, Painter& p) {
  int w = s.screen.width;
  int top = s.screen.height - kTaskBarHeight;
  p.fill_rect({0, top, w, s.screen.height}, theme::kFace);
  p.hline(0, w, top, theme::kHighlight);
  int n = static_cast<int>(s.tray.size());
  if (n == 0) return;
  // The framed area starts 4 pixels before icon 0, which therefore has to be the leftmost.
  Rect first = tray_icon_rect(s, 0);
  Rect area{first.left - 4, top + 3, w - 2, s.screen.height - 3};
  p.frame_rect(area, theme::kShadow);
  for (int i = 0; i < n; ++i) {
    Rect r = tray_icon_rect(s, i);
    const Bitmap* b = icon_bitmap(s.tray[static_cast<std::size_t>(i)].icon);
    if (!b) continue;
    Rect saved = p.clip();
    // The icon's rect goes into the clip without an origin offset, so the painter's origin must be
    // the screen's corner here.
    p.set_clip(saved.intersect(r));
    // Centres the picture in a 16 pixel cell. A 12 pixel wide one moves in by 2; a 20 pixel wide
    // one starts 2 to the left and the clip trims it.
    p.draw_bitmap(r.left + (16 - b->width()) / 2, r.top + (16 - b->height()) / 2, *b);
    p.set_clip(saved);
  }
}

}  // namespace rz::ui::detail
