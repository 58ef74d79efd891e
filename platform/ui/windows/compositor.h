#pragma once
// The compositor: draws the desktop, the top-level windows in z-order with
// their controls, and the task bar with the notification area, limited to
// the part of the screen that changed.

#include "platform/ui/bitmap.h"
#include "platform/ui/painter.h"
#include "platform/ui/windows/system.h"

namespace rz::ui::detail {

// Repaints the changed part and shows it, when a backend shows the screen.
void flush_paint(System& s);
// Brings the framebuffer up to date (headless: on demand).
void render_dirty(System& s);
// Paints one window (and its children) into a picture of its own size.
Bitmap render_window(System& s, const WindowRecord& r);

// Paints a window's frame, background and contents, then its children
// (paint_controls.cpp). The painter's origin is the window's top-left.
void paint_window(System& s, const RecordPtr& r, Painter& p);
void paint_task_bar(System& s, Painter& p);

}  // namespace rz::ui::detail
