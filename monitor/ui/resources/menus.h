#pragma once
// Menus 132 and 148 and the menu-bar record 148 (a data resource).

#include <span>

#include "platform/ui/resources.h"

namespace rz::monitor {

std::span<const rz::ui::MenuResource> page_menus();
std::span<const rz::ui::DataResource> page_data();

}  // namespace rz::monitor
