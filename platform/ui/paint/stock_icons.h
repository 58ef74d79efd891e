#pragma once
// Pictures the window system draws itself.

#include "platform/ui/bitmap.h"

namespace rz::ui::detail {

// The message box's exclamation mark: a yellow triangle with a black "!".
Bitmap exclamation_picture(int size);

}  // namespace rz::ui::detail
