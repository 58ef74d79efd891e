#pragma once
// Label styles of the monitor's dialogs: a bold label, a heading (larger,
// bold, in the active caption colour) and a link (underlined, dark blue).
// The font and colours belong to the label and go with it.

#include "platform/ui/types.h"

namespace rz::monitor {

inline constexpr rz::ui::Color kLinkText = rz::ui::rgb(20, 30, 150);

// Each returns false when the label is not a window or has no font.
bool label_bold(rz::ui::Hwnd label);
// Font height times factor (truncated), weight 700, caption-coloured text.
bool label_heading(rz::ui::Hwnd label, double factor);
// Underlined, kLinkText.
bool label_link(rz::ui::Hwnd label);

// Widens a label whose text does not fit on one line, as far as its
// parent's client area allows. The window system's dialog font runs a few
// pixels wider on some texts than the device's did, and a link that wraps
// loses its second line to the label's height.
bool fit_label_to_text(rz::ui::Hwnd label);

}  // namespace rz::monitor
