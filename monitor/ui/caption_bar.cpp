/*
 * Lets a page's command bar act as its caption. A handler placed in front of the bar's own paints
 * the background by activation state and follows the pen. A press records where the page is held,
 * and later moves use that offset to place the page's corner.
 */
#include "monitor/ui/caption_bar.h"

#include "monitor/ui/page_position.h"
#include "monitor/ui/system_colors.h"
#include "platform/ui/painter.h"

namespace rz::monitor {

using rz::ui::LResult;
using rz::ui::Message;
using rz::ui::Point;
namespace msg = rz::ui::msg;

void CaptionBar::attach(rz::ui::Hwnd bar) {
  bar_ = bar;
  // The handler captures this, so the object must stay alive and in place while the bar can
  // receive messages.
  next_ = rz::ui::set_handler(bar, [this](const Message& m) { return handle(m); });
}

void CaptionBar::on_page_activate(rz::ui::WParam w) { set_active(rz::ui::loword(w) != 0); }

void CaptionBar::set_active(bool active) {
  // Repaints only on a real change, so repeated presses cause no flicker.
  if (active == active_) return;
  active_ = active;
  if (bar_) rz::ui::invalidate(bar_);
}

std::optional<LResult> CaptionBar::handle(const Message& m) {
  switch (m.msg) {
    case msg::kEraseBackground: {
      auto* painter = reinterpret_cast<rz::ui::Painter*>(m.wparam);
      if (!painter) break;
      painter->fill_rect(painter->client(), active_ ? kActiveCaption : kInactiveCaption);
      // Ends the message here, so the bar's own erase cannot paint over the caption colour.
      return 1;
    }
    case msg::kLButtonDown: press(m); break;
    case msg::kMouseMove: drag(m); break;
    default: break;
  }
  return next_ ? next_(m) : std::nullopt;
}

// The press point in screen coordinates, less the page's corner, is where
// the pen holds the page.
void CaptionBar::press(const Message& m) {
  const Point local{rz::ui::loword(static_cast<rz::ui::WParam>(m.lparam)),
                    rz::ui::hiword(static_cast<rz::ui::WParam>(m.lparam))};
  const std::optional<Point> p = rz::ui::client_to_screen(m.hwnd, local);
  const std::optional<rz::ui::Rect> page = rz::ui::get_window_rect(rz::ui::get_parent(m.hwnd));
  if (p && page) offset_ = {p->x - page->left, p->y - page->top};
  set_active(true);
}

void CaptionBar::drag(const Message& m) {
  const rz::ui::Hwnd page = rz::ui::get_parent(m.hwnd);
  // Needs the left button flag alone: any further flag in wParam stops the move.
  if (m.wparam != rz::ui::kLeftButtonFlag || !page) return;
  const Point local{rz::ui::loword(static_cast<rz::ui::WParam>(m.lparam)),
                    rz::ui::hiword(static_cast<rz::ui::WParam>(m.lparam))};
  const std::optional<Point> p = rz::ui::client_to_screen(m.hwnd, local);
  const std::optional<rz::ui::Rect> r = rz::ui::get_window_rect(page);
  if (!p || !r) return;
  // Pressed at (110, 55) on a page at (100, 50), the offset is (10, 5); a pen at (150, 80) then
  // puts the corner at (140, 75).
  const Point corner{p->x - offset_.x, p->y - offset_.y};
  if (!drag_target_on_screen(corner, screen_)) return;
  rz::ui::move_window(page, {corner.x, corner.y, corner.x + r->width(), corner.y + r->height()});
}

}  // namespace rz::monitor
