#pragma once
// The call frame of every exported function: an entry line before it looks
// at its arguments, and exactly one exit line on the way out, naming the
// check that failed (or "NORMAL RETURN") and the code. The exit line also
// becomes the return string (RZReturnStringGet).
//
//   RZRESULT RZFooGet(int32_t* Val) {
//     const CallFrame frame("RZFooGet");
//     if (Val == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Val == NULL");
//     ...
//     return frame.leave(result);
//   }
//
// Inner operations that trace an exit line only use CallFrame::exit_only().
// The frame is a trace scope: the outermost frame of a call decides whether
// the call traces (api/trace_log.h).

#include "api/trace_log.h"
#include "rzapi.h"

namespace rz::api {

class CallFrame {
 public:
  // Writes "\n>>> entering NAME ***\n".
  explicit CallFrame(const char* function);
  // A frame that writes no entry line.
  static CallFrame exit_only(const char* function);

  // Writes the exit line and returns code unchanged. check is the literal
  // text of the failed condition, or null for a normal return.
  RZRESULT leave(RZRESULT code, const char* check = nullptr) const;

  const char* function() const { return function_; }

 private:
  struct NoEntry {};
  CallFrame(const char* function, NoEntry) : function_(function) {}
  TraceScope scope_;  // before the entry line
  const char* function_;
};

// The exit line on its own: function null reads "ANY FUNCTION", check null
// "NORMAL RETURN". Returns code.
RZRESULT exit_trace(const char* function, const char* check, RZRESULT code);

}  // namespace rz::api
