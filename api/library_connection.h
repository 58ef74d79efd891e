#pragma once
// The library's one process-wide driver connection: its open and close, and
// the connection itself for the channel's requests (driver/requests.h),
// which exported functions make on it directly. Each returns 0 or a UIL_*
// code (or a status the driver passed through); callers turn it into an
// RZ_* code with map_channel_result(). Unlocked: library calls come from one
// thread at a time.

#include <cstdint>

#include "driver/adapter_context.h"

namespace rz::api {

// Opens the connection on the first installed driver instance whose device
// opens. Returns 0 (connection held, driver claimed), UIL_ERR_NO_NIC 5 when
// no instance opened, or the open result of the first instance that got
// past the device (UIL_ERR_INCOMP_DRV 65, UIL_ERR_IN_USE 68, a driver
// status); on any failure no connection is held.
std::int32_t uil_connect(const char16_t* oem_code);
// Final disconnect and release of the connection; 0 also without one.
std::int32_t uil_disconnect();

// The held connection, or nullptr without one. The channel's requests take
// it as it is: each answers UIL_FAILURE 255 for no connection.
rz::driver::AdapterContext* held_adapter();

}  // namespace rz::api
