/*
 * Keeps one notification icon on screen and changes its picture by moving a cursor through a list
 * of loaded handles. attach() and load() have to come before the first show(), because
 * show_cursor() sends the stored owner, tip and picture with each add or change. remove() returns
 * the object to an empty list and may run twice, as the destructor calls it again.
 */
#include "monitor/ui/tray_icon.h"

#include "monitor/ui/resources/ids.h"
#include "platform/ui/notify_icon.h"
#include "platform/ui/resources.h"

namespace rz::monitor {

TrayIcon::~TrayIcon() { remove(); }

void TrayIcon::attach(rz::ui::Hwnd owner, std::u16string_view tip) {
  owner_ = owner;
  tip_ = std::u16string(tip.substr(0, kTipUnits - 1));
}

std::size_t TrayIcon::load(rz::ui::Module module, std::span<const int> icon_ids) {
  for (int id : icon_ids) {
    if (rz::ui::IconHandle icon = rz::ui::load_icon(module, id)) icons_.push_back(icon);
  }
  return icons_.size();
}

void TrayIcon::show(int n) {
  cursor_set_ = n >= 0 && static_cast<std::size_t>(n) < icons_.size();
  index_ = n;
  if (cursor_set_) show_cursor();
}

void TrayIcon::animation_step(int first, int last) {
  if (first < 0 || static_cast<std::size_t>(last) >= icons_.size()) return;
  // With pictures 7 to 11, index 10 moves to 11; the next step reaches 12, drops the cursor and
  // restarts at 7.
  if (cursor_set_) {
    ++index_;
    if (index_ > last || static_cast<std::size_t>(index_) >= icons_.size()) cursor_set_ = false;
  }
  if (!cursor_set_) {
    index_ = first;
    cursor_set_ = true;
  }
  show_cursor();
}

void TrayIcon::show_cursor() {
  rz::ui::NotifyIconParams icon;
  icon.owner = owner_;
  icon.id = kIconId;
  icon.callback_message = kMsgTrayNotify;
  icon.icon = icons_[static_cast<std::size_t>(index_)];
  icon.tip = tip_;
  if (added_) {
    rz::ui::notify_icon_modify(icon);
  } else {
    // A failed add leaves added_ false, so the next picture shown tries to add the icon again.
    added_ = rz::ui::notify_icon_add(icon);
  }
}

void TrayIcon::remove() {
  // The icon leaves the notification area before the pictures it may be showing are destroyed.
  if (added_) rz::ui::notify_icon_delete(owner_, kIconId);
  added_ = false;
  for (rz::ui::IconHandle icon : icons_) rz::ui::destroy_icon(icon);
  icons_.clear();
  cursor_set_ = false;
  index_ = -1;
}

rz::ui::IconHandle TrayIcon::shown() const {
  return added_ && cursor_set_ ? icons_[static_cast<std::size_t>(index_)] : 0;
}

}  // namespace rz::monitor
