#pragma once
// Device names routed to in-process handlers (tests).

#include <string_view>

#include "platform/device/device.h"

namespace rz::device::detail {

// The factory routed for name (compared as device names compare, ignoring
// ASCII case); empty when the name is not routed.
HandlerFactory find_route(std::u16string_view name);

}  // namespace rz::device::detail
