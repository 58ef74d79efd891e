#pragma once
// The string table of the program (without the tools' strings).

#include <span>

#include "platform/ui/resources.h"

namespace rz::monitor {

std::span<const rz::ui::StringResource> page_strings();

}  // namespace rz::monitor
