#pragma once
// The station monitor's entry: binds the shell, loads the adapter list,
// creates the bus, and either hands over to a running instance or creates
// the hidden window and runs the message loop until the program ends.
// Always returns 0. The caller has created the window system's Session.
//
// The command line has one meaning only: a second instance started with
// an empty one asks the running instance to show its status page; with any
// argument it simply exits. A second instance is one that finds the
// single-instance lock taken (instance_lock.h).

#include <string_view>

#include "monitor/ui/monitor_timing.h"
#include "monitor/ui/tool_commands.h"

namespace rz::monitor {

// tools: the tool dialogs' commands and resources (rzmon hands those of
// monitor/ui/dialogs/).
int monitor_entry(std::u16string_view command_line, const MonitorTiming& timing = {},
                  const ToolSet& tools = {});

}  // namespace rz::monitor
