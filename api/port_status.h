#pragma once
// The current-state reads (current transmit rate, BSSID, SSID and the
// communications quality) each end with a nested, fully traced
// RZPortStatusGet whose value is not used.

#include "rzapi.h"

namespace rz::api {

// Makes the nested read. Returns the check text for the caller's exit line:
// "MACPortStatusGet () == RZ_DATA_NOT_AVAILABLE" when the caller's own read
// succeeded (own_result RZ_SUCCESS) but the port status could not be read,
// else null. The caller's code stays its own read's.
const char* nested_port_status_read(RZRESULT own_result);

}  // namespace rz::api
