#pragma once
// Static text and static icon controls. Text is left-aligned and wraps at
// word boundaries inside the control's rectangle. Fonts go through font.h
// (bold: weight 700; larger: a greater height; underline); colours are set
// here and are used instead of the dialog's until cleared.

#include <optional>

#include "platform/ui/types.h"

namespace rz::ui {

bool set_text_colors(Hwnd h, Color text, Color background);
bool clear_text_colors(Hwnd h);

// The icon a static icon control shows (0: none). The control does not own it.
bool set_icon(Hwnd h, IconHandle icon);
IconHandle get_icon(Hwnd h);

}  // namespace rz::ui
