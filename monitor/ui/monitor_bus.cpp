/*
 * Holds the bus reference in a function-local static, so it exists from first use, and lends it
 * out as a raw pointer.
 */
#include "monitor/ui/monitor_bus.h"

namespace rz::monitor {
namespace {

rz::model::Ref<rz::model::StatusBus>& bus_ref() {
  static rz::model::Ref<rz::model::StatusBus> bus;
  return bus;
}

}  // namespace

rz::model::StatusBus* monitor_bus() { return bus_ref().get(); }

void set_monitor_bus(rz::model::Ref<rz::model::StatusBus> bus) { bus_ref() = std::move(bus); }

}  // namespace rz::monitor
