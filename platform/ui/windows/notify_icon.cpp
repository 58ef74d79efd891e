/*
 * Adds, changes and removes the task bar's notification icons in the list held by the window
 * system. An icon is known by its owner window and id together, so two windows may use the same
 * id. Each change repaints the task bar strip.
 */
#include "platform/ui/notify_icon.h"

#include <algorithm>

#include "platform/ui/resources.h"
#include "platform/ui/screen.h"
#include "platform/ui/windows/system.h"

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

bool notify_icon_add(const NotifyIconParams& params) {
  detail::System* s = detail::sys();
  // Refuses a missing owner, an icon handle without a bitmap and a pair already present, so find
  // has at most one match.
  if (!s || !s->get(params.owner) || !icon_bitmap(params.icon) || find(*s, params.owner, params.id)) return false;
  s->tray.push_back(TrayIcon{params.owner, params.id, params.callback_message, params.icon, std::u16string(params.tip)});
  repaint_tray(*s);
  return true;
}

bool notify_icon_modify(const NotifyIconParams& params) {
  detail::System* s = detail::sys();
  TrayIcon* t = s ? find(*s, params.owner, params.id) : nullptr;
  if (!t || !icon_bitmap(params.icon)) return false;
  t->icon = params.icon;
  t->tip = std::u16string(params.tip);
  // A callback of 0 keeps the old message, whereas icon and tip are always replaced.
  if (params.callback_message) t->callback = params.callback_message;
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
