#pragma once
// Names of the library's codes: the RZ_* results, the driver channel's
// UIL_* results and the firmware-control statuses (DVF_*) that the driver
// passes through. One lookup names any of them.

#include <cstdint>

namespace rz::api {

// The name of a code, searched among the RZ_* names first, then UIL_*, then
// DVF_*; "unrecognized error" for a code found in none. Never null.
const char* code_name(std::int32_t code);

}  // namespace rz::api
