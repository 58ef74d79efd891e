#pragma once
// The device screen in one X window, scaled by an integer factor; pen and
// keys are turned back into screen coordinates and key codes and handed to
// the input router.

#include <memory>

#include "platform/base/result.h"
#include "platform/ui/types.h"
#include "platform/ui/windows/backend.h"

namespace rz::ui::detail {

// An error says why the display cannot be opened.
Result<std::unique_ptr<Backend>> make_x11_backend(Size screen, int scale);

}  // namespace rz::ui::detail
