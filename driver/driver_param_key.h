#pragma once
// The registry key of the driver's parameters that the profile store reads
// and writes: the parameter key of instance 1 of the "ZEB" driver. Process-
// wide, rebuilt by each builder call; unlocked.

#include <cstdint>

namespace rz::driver {

// Sets the driver parameter key and returns 1 when the last GetOSType found
// the handheld platform (OS_WINCE); otherwise empties it and returns 0.
std::int32_t build_driver_param_key();

// The key built last ("Comm\RZZEB521\Parms" or empty).
const char16_t* driver_param_key();

// 1 when the card is supported here: a null-terminated list of plug-and-play
// identifiers with at least one entry, on the handheld platform (the entries
// themselves are not examined). Builds the driver parameter key on the way.
std::int32_t is_supported_card(const char16_t* const* pnp_ids);

}  // namespace rz::driver
