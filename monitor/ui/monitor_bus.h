#pragma once
// The process-wide reference to the monitor's one StatusBus. The entry
// function creates the bus before any window and drops the reference at
// shutdown; windows and dialogs reach the bus only through monitor_bus().

#include "monitor/model/ref.h"
#include "monitor/model/status_bus.h"

namespace rz::monitor {

// Null before the entry function set it and after shutdown.
rz::model::StatusBus* monitor_bus();
void set_monitor_bus(rz::model::Ref<rz::model::StatusBus> bus);

}  // namespace rz::monitor
