#pragma once
// What the tool dialogs hand to the monitor (tool_commands.h): the status
// page's three tool commands and the dialogs' resources. Each command
// builds its dialog object (and the engine it needs on the bus), runs the
// dialog modally and undoes everything in reverse order when it ends.

#include "monitor/ui/tool_commands.h"

namespace rz::monitor::dialogs {

// Command 32776 "Version Info...": runs template 138 until it is closed.
void open_version_info(const ToolContext& ctx);
// Command 40009 "Link Test...": runs template 139 (as (139, 139)) with the
// page as owner, its engine on the bus meanwhile.
void open_link_test(const ToolContext& ctx);
// Command 40010 "Site Monitor...": runs template 140 (and 141 from it).
void open_site_monitor(const ToolContext& ctx);

// Templates 138 to 141 and the dialogs' strings.
ToolResources tool_resources();

// The three commands and the resources together.
ToolSet tool_set();

}  // namespace rz::monitor::dialogs
