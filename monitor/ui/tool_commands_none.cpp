// The tool commands while monitor/ui/tools/ provides none: the commands do
// nothing and the tools add no resources.

#include "monitor/ui/tool_commands.h"

namespace rz::monitor {

void open_version_info(const ToolContext&) {}
void open_link_test(const ToolContext&) {}
void open_site_monitor(const ToolContext&) {}
ToolResources tool_resources() { return {}; }

}  // namespace rz::monitor
