#pragma once
// Internal: the two sources of the reply timeout, apart, so that an open
// device reads the environment once (at its open) and still follows
// set_reply_timeout_ms() on every call.

#include <cstdint>
#include <optional>

namespace rz::device::detail {

// What set_reply_timeout_ms() set; nullopt when it is cleared.
std::optional<std::uint32_t> configured_reply_timeout_ms();
// RZ_DEVICE_TIMEOUT_MS, or the default when it is unset or not a number.
std::uint32_t environment_reply_timeout_ms();

}  // namespace rz::device::detail
