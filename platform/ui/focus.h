#pragma once
// The focus: the one window typed characters (msg::kChar) and the editing
// keys go to while its top-level window is in the foreground. A tap on an
// edit control gives it the focus. The window losing it gets kKillFocus
// (wParam: the new one), the window getting it kSetFocus (wParam: the old
// one). A destroyed window loses it.

#include "platform/ui/types.h"

namespace rz::ui {

// Gives h the focus (0: nobody); returns the window that had it. Returns 0
// and changes nothing when h is not a window.
Hwnd set_focus(Hwnd h);
Hwnd get_focus();

}  // namespace rz::ui
