#pragma once
// The input router: pen and key events in screen coordinates become
// messages posted to the window under the pen (or the one that holds the
// pen while it is down), as on the device. The task bar's notification area
// turns a tap into the icon's callback message.

#include "platform/ui/detail/system.h"

namespace rz::ui::detail {

enum class Pen { kDown, kUp, kMove };

void route_pen(System& s, Pen what, Point screen_point);
void route_key(System& s, WParam key);

// The notification icon under a screen point; -1 when none.
int tray_icon_at(const System& s, Point p);
Rect tray_icon_rect(const System& s, int index);
// Posts an icon's callback messages as a tap does.
void tap_tray_icon(System& s, int index);

}  // namespace rz::ui::detail
