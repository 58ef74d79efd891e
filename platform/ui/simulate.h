#pragma once
// Pen and key input as if the user made it, for tests and tools: the input
// is routed like the display's (hit testing, the window that holds the pen,
// double taps, the task bar) and arrives as posted messages, so handle it
// with pump_messages() or a message loop. Screen coordinates.

#include <cstdint>
#include <optional>

#include "platform/ui/types.h"

namespace rz::ui {

bool pen_down(Point p);
bool pen_move(Point p);
bool pen_up(Point p);
bool tap(Point p);              // down and up at p
bool press_key(WParam key);     // key::kReturn, key::kEscape to the foreground window; others as typing
bool type_char(char16_t c);     // a typed character (8: backspace) to the focus (focus.h)
// The centre of a control as a tap must hit it; nullopt when hidden.
std::optional<Point> tap_point(Hwnd control);
// Taps the notification icon with (owner, id) where it is drawn.
bool tap_notify_icon(Hwnd owner, std::uint32_t id);

}  // namespace rz::ui
