#pragma once
// Notification icons in the task bar. An icon is named by (owner window,
// id). When the user taps it the owner gets the callback message posted
// twice: wParam = id, lParam = msg::kLButtonDown, then msg::kLButtonUp.

#include <cstdint>
#include <string_view>

#include "platform/ui/types.h"

namespace rz::ui {

struct NotifyIconParams {
  Hwnd owner = 0;
  std::uint32_t id = 0;
  std::uint32_t callback_message = 0;
  IconHandle icon = 0;
  std::u16string_view tip;  // empty: no tip
};

// false when the owner is not a window, the icon is not loaded, or an icon
// with the same (owner, id) exists already (add) or does not (modify).
bool notify_icon_add(const NotifyIconParams& params);
bool notify_icon_modify(const NotifyIconParams& params);  // changes picture and tip
bool notify_icon_delete(Hwnd owner, std::uint32_t id);

}  // namespace rz::ui
