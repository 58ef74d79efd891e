/*
 * Keeps the task bar's icons as entries in the tray list of the shared System, keyed by owner and
 * id. Adding needs the key to be free, while modifying and deleting need it to be present; a
 * change that succeeds ends by invalidating the task bar strip.
 */
#include "platform/ui/notify_icon.h"

#include <algorithm>

#include "platform/ui/detail/system.h"
#include "platform/ui/resources.h"
#include "platform/ui/screen.h"

namespace rz::ui {
using detail::TrayIcon;

namespace {
TrayIcon* find(detail::System& s, Hwnd owner, std::uint32_t id) {
  for (TrayIcon& t : s.tray) {
    if (t.owner == owner && t.id == id) return &t;
  }
  return nullptr;
}

void repaint_tray(detail::System& s) {
  s.invalidate_screen(Rect{0, s.screen.height - kTaskBarHeight, s.screen.width, s.screen.height});
}
}  // namespace

bool notify_icon_add(const NotifyIconSpec& spec) {
  detail::System* s = detail::sys();
  if (!s || !s->get(spec.owner) || !icon_bitmap(spec.icon) || find(*s, spec.owner, spec.id)) return false;
  s->tray.push_back(TrayIcon{spec.owner, spec.id, spec.callback_message, spec.icon, std::u16string(spec.tip)});
  repaint_tray(*s);
  return true;
}

bool notify_icon_modify(const NotifyIconSpec& spec) {
  detail::System* s = detail::sys();
  TrayIcon* t = s ? find(*s, spec.owner, spec.id) : nullptr;
  // Both tests come before the first write, so a failed call leaves the entry as it was.
  if (!t || !icon_bitmap(spec.icon)) return false;
  t->icon = spec.icon;
  t->tip = std::u16string(spec.tip);
  // A callback message of 0 keeps the one already stored.
  if (spec.callback_message) t->callback = spec.callback_message;
  repaint_tray(*s);
  return true;
}

bool notify_icon_delete(Hwnd owner, std::uint32_t id) {
  detail::System* s = detail::sys();
  if (!s || !find(*s, owner, id)) return false;
  std::erase_if(s->tray, [&](const TrayIcon& t) { return t.owner == owner && t.id == id; });
  repaint_tray(*s);
  return true;
}

}  // namespace rz::ui
