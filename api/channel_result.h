#pragma once
// The one rule that turns a driver channel result into an RZ_* code. Every
// channel operation of the library (traced by its uil_* name) goes through
// it, so each traces its result and each failure lands in the general error
// string.

#include <cstdint>

#include "rzapi.h"

namespace rz::api {

// Traces "uil <operation> returned (...)"; 0 gives RZ_SUCCESS. A failure is
// written into the general error string (and traced) and gives
// RZ_INCOMPATIBLE for UIL_ERR_INCOMP_DRV, RZ_GENERAL_ERROR otherwise.
RZRESULT map_channel_result(const char* operation, std::int32_t code);

}  // namespace rz::api
