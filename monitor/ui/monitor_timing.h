#pragma once
// The monitor's periods. The program runs with the defaults; tests and the
// demo may run the same program faster (main.cpp).

#include <cstdint>

namespace rz::monitor {

struct MonitorTiming {
  std::uint32_t fast_tick_ms = 1500;  // TickFast
  std::uint32_t slow_tick_ms = 3100;  // TickSlow
  std::uint32_t wave_ms = 2100;       // the status page's wave frames
};

}  // namespace rz::monitor
