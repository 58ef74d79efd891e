/*
 * Feeds synthetic pen and key input to the current Session through its routing functions, and
 * works out where a control or notification icon must be tapped. A true result means only that the
 * input was routed, not that a window reacted to it. Without a Session the calls return false or
 * nullopt.
 */
#include "platform/ui/simulate.h"

#include <optional>

#include "platform/ui/windows/input.h"
#include "platform/ui/windows/layout.h"

namespace rz::ui {
namespace {
bool route(detail::Pen what, Point p) {
  detail::System* s = detail::sys();
  if (!s) return false;
  detail::route_pen(*s, what, p);
  return true;
}
}  // namespace

bool pen_down(Point p) { return route(detail::Pen::kDown, p); }
bool pen_move(Point p) { return route(detail::Pen::kMove, p); }
bool pen_up(Point p) { return route(detail::Pen::kUp, p); }
bool tap(Point p) { return pen_down(p) && pen_up(p); }

bool press_key(WParam key) {
  detail::System* s = detail::sys();
  if (!s) return false;
  detail::route_key(*s, key);
  return true;
}

bool type_char(char16_t c) {
  detail::System* s = detail::sys();
  if (!s) return false;
  detail::route_char(*s, c);
  return true;
}

std::optional<Point> tap_point(Hwnd control) {
  detail::System* s = detail::sys();
  detail::RecordPtr r = s ? s->get(control) : nullptr;
  if (!r || !s->shown(*r)) return std::nullopt;
  Rect sr = s->screen_rect(*r);
  // hit_rect() uses the same coordinates as r->rect, so the shift is the parent's client origin on
  // the screen. With rect.left 10 and a screen left of 60, the hit area moves right by 50.
  Rect hit = detail::hit_rect(*r).offset(sr.left - r->rect.left, sr.top - r->rect.top);
  return Point{hit.left + hit.width() / 2, hit.top + hit.height() / 2};
}

bool tap_notify_icon(Hwnd owner, std::uint32_t id) {
  detail::System* s = detail::sys();
  if (!s) return false;
  for (std::size_t i = 0; i < s->tray.size(); ++i) {
    if (s->tray[i].owner == owner && s->tray[i].id == id) {
      Rect r = detail::tray_icon_rect(*s, static_cast<int>(i));
      return tap({r.left + r.width() / 2, r.top + r.height() / 2});
    }
  }
  return false;
}

}  // namespace rz::ui
