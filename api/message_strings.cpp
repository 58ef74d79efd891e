#include "api/message_strings.h"

#include <cstdint>
#include <cstring>

#include "api/call_frame.h"
#include "api/export_table.h"
#include "api/library_reset.h"
#include "rzapi.h"

namespace rz::api {
namespace {

char g_general_error[kMessageStringSize];
char g_return[kMessageStringSize];

// Both getters: the text widened into the caller's buffer, *Size in
// characters (terminator included in, length without it out).
RZRESULT copy_out(const char* function, const char* text, const char* too_small_check,
                  RZCHAR* Val, std::uint32_t* Size) {
  const CallFrame frame(function);
  if (Val == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Val == NULL");
  // A missing size would otherwise be written through.
  if (Size == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Size == NULL");
  const std::size_t len = ::strnlen(text, kMessageStringSize - 1);
  if (*Size < len + 1) return frame.leave(RZ_INPUT_BUFFER_INSUFFICIENT, too_small_check);
  *Size = static_cast<std::uint32_t>(len);
  for (std::size_t i = 0; i < len; ++i) Val[i] = static_cast<unsigned char>(text[i]);
  Val[len] = 0;
  return frame.leave(RZ_SUCCESS);
}

}  // namespace

char* general_error_string() { return g_general_error; }
char* return_string() { return g_return; }

void reset_message_strings() {
  g_general_error[0] = 0;
  g_return[0] = 0;
}
namespace {
const ResetHook kReset{&reset_message_strings};
}

}  // namespace rz::api

using rz::api::copy_out;

extern "C" RZRESULT RZGeneralErrorStringGet(RZCHAR* Val, std::uint32_t* Size) {
  return copy_out("RZGeneralErrorStringGet", rz::api::general_error_string(),
                  "*Size < (strlen (GeneralErrorString) + 1)", Val, Size);
}
RZ_API_ORDINAL(RZGeneralErrorStringGet)

// The entry line of this call does not touch the return string, so the
// caller gets the exit line of the previous traced call.
extern "C" RZRESULT RZReturnStringGet(RZCHAR* Val, std::uint32_t* Size) {
  return copy_out("RZReturnStringGet", rz::api::return_string(),
                  "*Size < (strlen (ReturnString) + 1)", Val, Size);
}
RZ_API_ORDINAL(RZReturnStringGet)
