#pragma once
// The name of an access point of the scan store, asked for with a
// link-test frame and read from the station's answer.

#include <cstdint>

#include "rzapi.h"

namespace rz::api {

// "RZAPNameGet": with its own temporary connection (scan_connection.h),
// sends the link-test frame to entry num's BSSID and waits for the answer
// (receive_data.h). On success name holds the answer's name, at most 32
// characters and a terminator, so it must have room for 33 bytes; on
// failure it is left as it was.
RZRESULT ap_name_get(char* name, std::uint32_t num);

}  // namespace rz::api
