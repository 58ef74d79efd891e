/*
 * Traces the raw driver result before sorting it, so successes show in the trace too.
 */
#include "api/channel_result.h"

#include <cstdio>

#include "api/codes.h"
#include "api/message_strings.h"
#include "api/trace_log.h"
#include "driver/uil_codes.h"

namespace rz::api {

RZRESULT map_channel_result(const char* operation, std::int32_t code) {
  RZLog(u"uil <%s> returned (0x%x, %d)\n", widen_for_trace(operation),
        static_cast<unsigned>(code), code);
  if (code == rz::driver::UIL_SUCCESS) return RZ_SUCCESS;
  // Reached only on failure: a success returns above and leaves the text of an earlier failure in
  // place.
  char* text = general_error_string();
  std::snprintf(text, kMessageStringSize, "low level error code [%s] (0x%x, %d)", code_name(code),
                static_cast<unsigned>(code), code);
  RZLog(u"GeneralErrorString <%s>\n", widen_for_trace(text));
  return code == rz::driver::UIL_ERR_INCOMP_DRV ? RZ_INCOMPATIBLE : RZ_GENERAL_ERROR;
}

}  // namespace rz::api
