#include "api/receive_data.h"

#include "api/call_frame.h"
#include "api/channel_result.h"
#include "api/library_connection.h"
#include "driver/requests.h"
#include "platform/os/clock.h"

namespace rz::api {

RZRESULT receive_data(rz::driver::Ltv* ltv, std::uint16_t length, std::uint16_t type,
                      std::uint16_t expected) {
  const CallFrame frame("RZReceiveData");
  if (ltv == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "ltv == NULL");
  // The card needs time to produce a notification; the wait comes before
  // each read, so even an answer that is already there costs one wait.
  for (int dropped = 0;;) {
    ltv->length = length;
    ltv->type = type;
    rz::os::sleep_ms(kMailboxWaitMs);
    if (map_channel_result("uil_get_info", rz::driver::adapter_get(held_adapter(), ltv)) != RZ_SUCCESS) {
      return frame.leave(RZ_DATA_NOT_AVAILABLE);
    }
    if (ltv->type == expected) return frame.leave(RZ_SUCCESS);
    if (ltv->type == kMailboxRecord) return frame.leave(RZ_DATA_NOT_AVAILABLE);
    if (++dropped == kMaxDroppedNotifications) return frame.leave(RZ_DATA_NOT_AVAILABLE);
  }
}

}  // namespace rz::api
