#pragma once
// The device screen in one X window, scaled by an integer factor; pen and
// keys are turned back into screen coordinates and key codes and handed to
// the input router.

#include <memory>
#include <string>

#include "platform/ui/types.h"
#include "platform/ui/windows/backend.h"

namespace rz::ui::detail {

// nullptr with a message when the display cannot be opened.
std::unique_ptr<Backend> make_x11_backend(Size screen, int scale, std::string* error);

}  // namespace rz::ui::detail
