/*
 * Writes the trace lines that bracket a library call. The constructor stores the name and writes
 * the entry line; leave passes that name to exit_trace, which formats the exit line in the return
 * string, traces it and hands the code back.
 */
#include "api/call_frame.h"

#include <cstdio>

#include "api/codes.h"
#include "api/message_strings.h"
#include "api/trace_log.h"

namespace rz::api {

CallFrame::CallFrame(const char* function) : function_(function) {
  RZLog(u"\n>>> entering %s ***\n", widen_for_trace(function));
}

CallFrame CallFrame::exit_only(const char* function) { return CallFrame(function, NoEntry{}); }

RZRESULT CallFrame::leave(RZRESULT code, const char* check) const {
  return exit_trace(function_, check, code);
}

RZRESULT exit_trace(const char* function, const char* check, RZRESULT code) {
  char* line = return_string();
  // snprintf cuts an overlong line to the buffer and still terminates it.
  std::snprintf(line, kMessageStringSize, "\n<<< function <%s> returned [%s] (%s, 0x%x, %d)\n",
                function != nullptr ? function : "ANY FUNCTION",
                check != nullptr ? check : "NORMAL RETURN", code_name(code),
                static_cast<unsigned>(code), static_cast<int>(code));
  // The exit line is the whole format; it carries no directives of its own.
  RZLog(widen_for_trace(line));
  return code;
}

}  // namespace rz::api
