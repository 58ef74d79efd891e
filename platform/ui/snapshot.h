#pragma once
// Pictures of the screen or of one window (png.h writes them to files).

#include <optional>

#include "platform/ui/bitmap.h"
#include "platform/ui/png.h"
#include "platform/ui/types.h"

namespace rz::ui {

// The whole screen as it is shown now (task bar included).
Bitmap snapshot_screen();
// One top-level window (or control) drawn alone at its size; nullopt when h
// is not a window.
std::optional<Bitmap> snapshot_window(Hwnd h);

}  // namespace rz::ui
