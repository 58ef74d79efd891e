#pragma once
// The program's one resource module: templates 101 and 123, menus 132 and
// 148, the menu-bar record 148, the string table and the icons, together
// with the tool dialogs' resources (tool_commands.h). Registered once at
// start-up under the name "rzmon".

#include "monitor/ui/tool_commands.h"
#include "platform/ui/resources.h"
#include "platform/ui/types.h"

namespace rz::monitor {

// The tool dialogs' resources to merge into the module; takes effect only
// before the module's first use (false afterwards).
bool set_tool_resources(const ToolResources& resources);

// Registers the module the first time (UI thread) and returns it; 0 when
// registration failed.
rz::ui::Module program_module();

// The program's own resource tables, without the tools' (tests).
const rz::ui::ResourceSet& own_resources();

}  // namespace rz::monitor
