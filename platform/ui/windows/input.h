#pragma once
// The input router: pen and key events in screen coordinates become
// messages posted to the window under the pen (or the one that holds the
// pen while it is down), as on the device. The task bar's notification area
// turns a tap into the icon's callback message.

#include "platform/ui/windows/system.h"

namespace rz::ui::detail {

enum class Pen { kDown, kUp, kMove };

void route_pen(System& s, Pen what, Point screen_point);
// Keys and characters go to the focused window when it is in the
// foreground window, else to the foreground window (Enter and Escape: always),
// as the queue reaches them.
void route_key(System& s, WParam key);
void route_char(System& s, char16_t c);
Hwnd typing_target(const System& s);

// The notification icon under a screen point; -1 when none.
int tray_icon_at(const System& s, Point p);
Rect tray_icon_rect(const System& s, int index);
// Posts an icon's callback messages as a tap does.
void tap_tray_icon(System& s, int index);

}  // namespace rz::ui::detail
