/*
 * Hands over the tool commands, in fixed order, with their resources.
 */
#include "monitor/ui/dialogs/tool_set.h"

namespace rz::monitor::dialogs {

ToolSet tool_set() { return {{open_version_info, open_link_test, open_site_monitor}, tool_resources()}; }

}  // namespace rz::monitor::dialogs
