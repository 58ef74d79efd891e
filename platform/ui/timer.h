#pragma once
// Window timers. A timer is named by (window, id) and fires every period
// milliseconds of the platform clock (platform/os/clock.h), as one kTimer
// message (wParam = id) in the window's queue. A due timer has at most one
// message waiting; taking it (get, or peek with remove) starts the next
// period from that moment. Under a TestClock: advance 1500 ms, get one tick.

#include <cstdint>

#include "platform/ui/types.h"

namespace rz::ui {

// Starts or restarts the timer; false when h is not a window or period is 0.
bool set_timer(Hwnd h, std::uintptr_t id, std::uint32_t period_ms);
// Stops it; a message already due is dropped. false when there was none.
bool kill_timer(Hwnd h, std::uintptr_t id);

}  // namespace rz::ui
