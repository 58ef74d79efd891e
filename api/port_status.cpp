#include "api/port_status.h"

#include <cstdint>

namespace rz::api {

// The check only annotates the exit line: the value the caller asked for
// was read, so its code stays RZ_SUCCESS.
const char* nested_port_status_read(RZRESULT own_result) {
  std::int32_t scratch = 0;
  const RZRESULT port_status = RZPortStatusGet(&scratch);
  if (own_result == RZ_SUCCESS && port_status == RZ_DATA_NOT_AVAILABLE) {
    return "MACPortStatusGet () == RZ_DATA_NOT_AVAILABLE";
  }
  return nullptr;
}

}  // namespace rz::api
