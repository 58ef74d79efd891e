#pragma once
// Ctrl-C (SIGINT) and SIGTERM end a live view normally instead of killing
// it mid-line: the commands that repeat poll stop_requested().

#include <chrono>

namespace rzctl {

void catch_stop_signals();
bool stop_requested();
// Waits out one interval; false when a stop signal came.
bool pause_unless_stopped(std::chrono::milliseconds interval);

}  // namespace rzctl
