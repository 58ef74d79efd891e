/*
 * Routes pen and keyboard input to windows. A pen press finds the topmost window, brings it
 * forward, then descends to the child under the pen and records it in s.capture; moves and the
 * release follow that capture wherever the pen goes. Keys and characters are queued as tasks that
 * look up their target when they run, apart from Enter and Escape. Presses on the task bar go to
 * the tray icons and reach no window.
 */
#include "platform/ui/windows/input.h"

#include <cstdlib>

#include "platform/os/clock.h"
#include "platform/ui/focus.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/screen.h"
#include "platform/ui/windows/layout.h"
#include "platform/ui/windows/popups.h"
#include "platform/ui/windows/theme.h"

namespace rz::ui::detail {
namespace {

// The z-order runs from bottom to top, so the search starts at its end. Disabled windows are
// returned too, which lets pen_down swallow the tap instead of passing it to a window underneath.
RecordPtr top_level_at(const System& s, Point p) {
  for (auto it = s.zorder.rbegin(); it != s.zorder.rend(); ++it) {
    RecordPtr r = s.get(*it);
    if (r && r->visible && r->rect.contains(p)) return r;
  }
  return nullptr;
}

// The deepest shown child under p (later children lie on top).
RecordPtr child_at(const System& s, RecordPtr r, Point p) {
  for (;;) {
    Rect client = s.client_rect_screen(*r);
    // Outside the client area, on the frame for instance, the window itself is the target.
    if (!client.contains(p)) return r;
    RecordPtr hit;
    for (auto it = r->children.rbegin(); it != r->children.rend() && !hit; ++it) {
      RecordPtr c = s.get(*it);
      if (c && c->visible && hit_rect(*c).offset(client.left, client.top).contains(p)) hit = c;
    }
    if (!hit) return r;
    // A disabled child absorbs the tap; its parent does not receive it.
    if (!hit->enabled) return nullptr;
    r = hit;
  }
}

// Coordinates are relative to the target's client area and can be negative or beyond its size
// while the pen is dragged outside.
void post_pen(System& s, const WindowRecord& target, std::uint32_t msg, WParam flags, Point screen) {
  Rect c = s.client_rect_screen(target);
  post_message(target.handle, msg, flags, make_point_param(screen.x - c.left, screen.y - c.top));
}

// Taps on the frame: the close box and the shell's Done button.
bool frame_tap(System& s, const WindowRecord& top, Point p) {
  Point local{p.x - top.rect.left, p.y - top.rect.top};
  // The whole caption counts as frame, so a tap on it that misses both boxes still goes no
  // further.
  if (!caption_rect(s, top).contains(local)) return false;
  if (close_box_rect(s, top).contains(local)) post_message(top.handle, msg::kSysCommand, kScClose, 0);
  if (done_box_rect(s, top).contains(local)) post_message(top.handle, msg::kCommand, make_long(kIdOk, 0), 0);
  return true;
}

std::uint32_t down_message(System& s, Hwnd target, Point p) {
  std::uint32_t now = rz::os::tick_count();
  // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is 0x20,
  // or 32 ticks.
  bool dbl = target == s.last_down_target && now - s.last_down_time <= static_cast<std::uint32_t>(theme::kDoubleClickMs) &&
             std::abs(p.x - s.last_down_point.x) <= theme::kDoubleClickSlop &&
             std::abs(p.y - s.last_down_point.y) <= theme::kDoubleClickSlop;
  // Forgetting the target after a double tap makes a quick third tap count as a new single one.
  s.last_down_target = dbl ? 0 : target;
  s.last_down_time = now;
  s.last_down_point = p;
  return dbl ? msg::kLButtonDblClk : msg::kLButtonDown;
}

void pen_down(System& s, Point p) {
  if (p.y >= s.screen.height - kTaskBarHeight) {
    close_popups(s);
    if (int i = tray_icon_at(s, p); i >= 0) tap_tray_icon(s, i);
    return;
  }
  RecordPtr top = top_level_at(s, p);
  // A tap inside a popup must leave it open, so that the popup can handle it.
  if (!top || !is_popup_kind(top->kind)) close_popups(s);
  if (!top || !top->enabled) return;
  // Popups and the menu bar are used without taking the foreground from the window they serve.
  if (!is_popup_kind(top->kind) && top->kind != WindowKind::kMenuBar && s.foreground != top->handle) {
    s.raise(top->handle);
    s.activate(top->handle);
  }
  if (frame_tap(s, *top, p)) return;
  RecordPtr target = child_at(s, top, p);
  if (!target) return;
  s.capture = target->handle;
  // The focus moves at once, so that what is typed next reaches the field tapped.
  if (target->kind == WindowKind::kEdit && s.focus != target->handle) set_focus(target->handle);
  post_pen(s, *target, down_message(s, target->handle, p), kLeftButtonFlag, p);
}

}  // namespace

void route_pen(System& s, Pen what, Point p) {
  switch (what) {
    case Pen::kDown:
      pen_down(s, p);
      break;
    case Pen::kMove:
      if (RecordPtr c = s.get(s.capture)) post_pen(s, *c, msg::kMouseMove, kLeftButtonFlag, p);
      break;
    case Pen::kUp:
      if (RecordPtr c = s.get(s.capture)) post_pen(s, *c, msg::kLButtonUp, 0, p);
      s.capture = 0;
      break;
  }
}

// The focused window while its top-level window is in the foreground,
// otherwise the foreground window itself.
Hwnd typing_target(const System& s) {
  // The focus may lie in a background or hidden window; typing then falls back to the foreground
  // window, or to nothing if there is none.
  RecordPtr f = s.get(s.focus);
  if (f && s.foreground && s.root(f->handle) == s.foreground && s.shown(*f)) return f->handle;
  return s.get(s.foreground) ? s.foreground : 0;
}

namespace {
// Where typing goes is decided when the queue reaches it, not when it is
// queued: a Tab that moves the focus takes the characters after it along.
void queue_typing(System& s, std::uint32_t msg, WParam w) {
  s.queue.post_task([&s, msg, w] {
    if (Hwnd to = typing_target(s)) s.send(to, msg, w, 0);
  });
}
}  // namespace

void route_key(System& s, WParam key) {
  // Enter and Escape stay the dialog's (its default and cancel buttons).
  if (key == key::kReturn || key == key::kEscape) {
    // These skip typing_target, so a focused edit control does not receive them.
    if (s.get(s.foreground)) post_message(s.foreground, msg::kKeyDown, key, 0);
    return;
  }
  queue_typing(s, msg::kKeyDown, key);
}

void route_char(System& s, char16_t c) { queue_typing(s, msg::kChar, c); }

// Icons are packed against the right edge, the last one rightmost. On a screen 240 wide with two
// icons and a pitch of 20, they would start at x = 198 and 218.
Rect tray_icon_rect(const System& s, int index) {
  int n = static_cast<int>(s.tray.size());
  int x = s.screen.width - 4 - (n - index) * theme::kTrayIconPitch + (theme::kTrayIconPitch - 16) / 2;
  int y = s.screen.height - kTaskBarHeight + (kTaskBarHeight - 16) / 2;
  return {x, y, x + 16, y + 16};
}

// The target is wider than the picture by 2 on each side and as tall as the bar. Where two
// overlap, the lower index wins.
int tray_icon_at(const System& s, Point p) {
  for (int i = 0; i < static_cast<int>(s.tray.size()); ++i) {
    Rect r = tray_icon_rect(s, i);
    Rect slop{r.left - 2, s.screen.height - kTaskBarHeight, r.right + 2, s.screen.height};
    if (slop.contains(p)) return i;
  }
  return -1;
}

// Press and release are both posted at once, because a tap on the task bar sets no capture and its
// real release would reach nobody. The owner gets the icon's id first and the pen message second.
void tap_tray_icon(System& s, int index) {
  if (index < 0 || index >= static_cast<int>(s.tray.size())) return;
  const TrayIcon& t = s.tray[static_cast<std::size_t>(index)];
  post_message(t.owner, t.callback, t.id, msg::kLButtonDown);
  post_message(t.owner, t.callback, t.id, msg::kLButtonUp);
}

}  // namespace rz::ui::detail
