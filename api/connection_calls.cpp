// The exported calls that open, close and use the library connection
// directly.

#include <cstdint>

#include "api/call_frame.h"
#include "api/channel_result.h"
#include "api/connection.h"
#include "api/export_table.h"
#include "api/library_connection.h"
#include "driver/os_type.h"
#include "driver/requests.h"
#include "driver/uil_codes.h"
#include "rzapi.h"

using rz::api::CallFrame;
using rz::api::library_connected;
using rz::api::map_channel_result;

namespace {
constexpr char16_t kOemCode[] = u"ZEB";
}

extern "C" RZRESULT RZConnect(void) {
  const CallFrame frame("RZConnect");
  // Connections are not counted: a second RZConnect succeeds without reaching uil_connect, and one
  // successful RZDisconnect ends them all.
  if (library_connected()) return frame.leave(RZ_SUCCESS);
  // Comes before uil_connect, so an unknown system is refused with the flag still clear.
  if (rz::driver::GetOSType(nullptr) == rz::driver::OS_UNKNOWN) {
    return frame.leave(RZ_DATA_NOT_AVAILABLE, "GetOSType (NULL) == OS_UNKNOWN");
  }
  const RZRESULT result = map_channel_result("uil_connect", rz::api::uil_connect(kOemCode));
  rz::api::set_library_connected(result == RZ_SUCCESS);
  return frame.leave(result);
}
RZ_API_ORDINAL(RZConnect)

extern "C" RZRESULT RZDisconnect(void) {
  const CallFrame frame("RZDisconnect");
  if (!library_connected()) return frame.leave(RZ_NOT_CONNECTED, "!Connected");
  const RZRESULT result = map_channel_result("uil_disconnect", rz::api::uil_disconnect());
  // A failed disconnect leaves the flag set, so RZDisconnect can be called again and record calls
  // open no temporary connection meanwhile.
  if (result == RZ_SUCCESS) rz::api::set_library_connected(false);
  return frame.leave(result);
}
RZ_API_ORDINAL(RZDisconnect)

namespace {
RZRESULT apply_on_connection() {
  const rz::api::TemporaryConnection connection;
  if (!connection.usable()) return RZ_GENERAL_ERROR;
  const std::int32_t applied =
      rz::driver::adapter_action(rz::api::held_adapter(), rz::driver::UIL_ACT_APPLY);
  return map_channel_result("uil_action", applied);
}
}  // namespace

extern "C" RZRESULT RZApply(void) {
  const CallFrame frame("RZApply");
  return frame.leave(apply_on_connection());
}
RZ_API_ORDINAL(RZApply)

extern "C" RZRESULT RZGenericGet(RZLtv* Val) {
  const CallFrame frame("RZGenericGet");
  // Checked here although generic_read also tests for null, because that would report
  // RZ_DATA_NOT_AVAILABLE instead of an invalid argument.
  if (Val == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Val == NULL");
  // The cast works in place without a copy, so the reply lands in the caller's record, whose len
  // must hold its capacity beforehand.
  return frame.leave(rz::api::generic_read(reinterpret_cast<rz::driver::Ltv*>(Val)));
}
RZ_API_ORDINAL(RZGenericGet)

extern "C" RZRESULT RZGenericSet(RZLtv* Val) {
  const CallFrame frame("RZGenericSet");
  if (Val == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Val == NULL");
  // The record type decides whether an apply follows: writing 0xFC01 triggers action 128, writing
  // 0xFC02 does not.
  return frame.leave(rz::api::generic_write(reinterpret_cast<rz::driver::Ltv*>(Val)));
}
RZ_API_ORDINAL(RZGenericSet)

// Actions and diagnostic messages need an explicit connection: a temporary
// one would be gone before the card's answer arrives.
extern "C" RZRESULT RZGenericAction(std::uint32_t Code) {
  const CallFrame frame("RZGenericAction");
  if (!library_connected()) return frame.leave(RZ_NOT_CONNECTED, "!Connected");
  const std::int32_t result = rz::driver::adapter_action(rz::api::held_adapter(), Code);
  return frame.leave(map_channel_result("uil_action", result));
}
RZ_API_ORDINAL(RZGenericAction)

extern "C" RZRESULT RZGenericSendDiagMsg(const std::uint8_t* Val, std::uint32_t Len) {
  const CallFrame frame("RZGenericSendDiagMsg");
  if (Val == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Val == NULL");
  if (!library_connected()) return frame.leave(RZ_NOT_CONNECTED, "!Connected");
  return frame.leave(
      map_channel_result("uil_send_diag_msg",
                         rz::driver::adapter_send_diag(rz::api::held_adapter(), Val, Len, 0)));
}
RZ_API_ORDINAL(RZGenericSendDiagMsg)
