#pragma once
// The trace log "rzlog.txt" in the device root: written exactly while the
// file exists (tracing costs one failed open per line otherwise). Each line
// is "RZ nnnnn: " (hundredths of a second since the first traced call) and
// the caller's text, ending in a line feed, at most 511 characters; stored
// as UTF-8. RZLog (rzapi.h) is the exported entry; the library traces
// through it too.

#include <cstddef>

namespace rz::api {

// Widens 8-bit text (each byte the UTF-16 unit of the same value) into the
// one shared conversion buffer of 1024 units, stopping at the terminator or
// after max_bytes, and returns the buffer. The next widening reuses it, so a
// trace call can carry one widened text. A null text widens to "".
const char16_t* widen_for_trace(const char* text, std::size_t max_bytes = 1023);

// Back to the state at load: nothing written yet, no start tick.
void reset_trace_state();

}  // namespace rz::api
