#pragma once
// "Rename Profile": asks for a profile's new name.

#include <optional>
#include <string>

#include "platform/ui/types.h"

namespace rz::applet {

// The name typed, or nullopt when the user cancelled.
std::optional<std::u16string> ask_new_name(const std::u16string& current, rz::ui::Hwnd owner);

}  // namespace rz::applet
