#pragma once
// The library's codes (codes.def): the RZ_* results, the driver channel's
// UIL_* results and the firmware-control statuses (DVF_*) that the driver
// passes through. One lookup names any of them, one tells what it means.

#include <cstdint>

namespace rz::api {

// The firmware-control statuses: nothing below the library names them.
#define RZ_RESULT_CODE(name, value, meaning)
#define RZ_CHANNEL_CODE(name, value, meaning)
#define RZ_FIRMWARE_CODE(name, value, meaning) inline constexpr std::int32_t name = value;
#include "api/codes.def"
#undef RZ_RESULT_CODE
#undef RZ_CHANNEL_CODE
#undef RZ_FIRMWARE_CODE

// The name of a code, searched among the RZ_* names first, then UIL_*, then
// DVF_*; "unrecognized error" for a code found in none. Never null.
const char* code_name(std::int32_t code);

// What the code found first in that order means; "" for an unknown code.
// Never null.
const char* code_meaning(std::int32_t code);

}  // namespace rz::api
