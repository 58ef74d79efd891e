#pragma once
// The trace log "rzlog.txt" in the device root: written exactly while the
// file exists. Each line is "RZ nnnnn: " (hundredths of a second since the
// first traced call) and the caller's text, ending in a line feed, at most
// 511 characters; stored as UTF-8, with control characters (line feeds
// aside) and the backslash written as escapes, so that texts from the air
// cannot drive a terminal that shows the log. RZLog (rzapi.h) is the
// exported entry; the library traces through it too.
//
// The switch is looked at once per exported call, by its outermost trace
// scope: a file created or removed between two calls takes effect from the
// next call, and a line is only ever appended to a file that is there (the
// library never creates the log). The log it writes to is kept private to
// its owner (mode 0600).

#include <cstddef>

namespace rz::api {

// One exported call's view of the switch. The outermost scope of a thread
// looks for the file; scopes inside it, and the lines written meanwhile,
// use that answer.
class TraceScope {
 public:
  TraceScope();
  ~TraceScope();
  TraceScope(const TraceScope&) = delete;
  TraceScope& operator=(const TraceScope&) = delete;

  // Whether this call traces.
  bool on() const;
};

// Widens 8-bit text (each byte the UTF-16 unit of the same value) into the
// one shared conversion buffer of 1024 units, stopping at the terminator or
// after max_bytes, and returns the buffer. The next widening reuses it, so a
// trace call can carry one widened text. A null text widens to "".
const char16_t* widen_for_trace(const char* text, std::size_t max_bytes = 1023);

// Back to the state at load: nothing written yet, no start tick.
void reset_trace_state();

}  // namespace rz::api
