#pragma once
// The device screen: RZ_SCREEN pixels ("240x320" by default, "640x240" for
// a wide device), a task bar along the bottom with the notification area, and
// the work area above it. Top-level windows stack in z-order; the
// foreground window is the active one.

#include <string_view>

#include "platform/ui/types.h"

namespace rz::ui {

Size screen_size();
Rect work_area();              // the screen without the task bar
inline constexpr int kTaskBarHeight = 26;

Hwnd foreground_window();
Hwnd active_window();          // the same: one UI thread per process
// Brings h to the top and activates it. With the lowest bit of the handle
// set, brings h's last active pop-up (its newest enabled owned window, such
// as a modal dialog it runs) instead. false when h is not a top-level
// window.
bool set_foreground(Hwnd h);

// Top-level windows whose text equals title exactly, topmost first; 0 when
// none. This process only (remote.h searches all).
Hwnd find_local_window(std::u16string_view title);

}  // namespace rz::ui
