#pragma once
// The status page's dialog templates 101 and 123.

#include <span>

#include "platform/ui/resources.h"

namespace rz::monitor {

std::span<const rz::ui::TemplateResource> page_templates();

}  // namespace rz::monitor
