// rzmon: the station monitor. A resident program without a visible window:
// its icon in the task bar follows the card, and tapping it opens the status
// page.
//
//   rzmon          start, or show the running instance's status page
//   rzmon ARG...   start; when one runs already, just exit
//
// RZMON_TICK_DIVISOR=N (1 to 100) runs the monitor's ticks and animations N
// times faster, for tests and demonstrations.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "monitor/ui/monitor_entry.h"
#include "platform/os/key_holder.h"
#include "platform/text/wide_string.h"
#include "platform/ui/session.h"

namespace {

constexpr long kMaxDivisor = 100;

rz::monitor::MonitorTiming timing_from_environment() {
  rz::monitor::MonitorTiming t;
  const char* env = std::getenv("RZMON_TICK_DIVISOR");
  if (!env) return t;
  char* end = nullptr;
  const long n = std::strtol(env, &end, 10);
  if (end == env || *end != '\0' || n < 1 || n > kMaxDivisor) {
    std::fprintf(stderr, "rzmon: RZMON_TICK_DIVISOR must be 1 to %ld, not \"%s\"; ignored\n", kMaxDivisor, env);
    return t;
  }
  const auto d = static_cast<std::uint32_t>(n);
  t.fast_tick_ms /= d;
  t.slow_tick_ms /= d;
  t.wave_ms /= d;
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  if (!rz::os::start_key_holder("rzmon")) return 1;
  rz::ui::Session ui;
  if (!ui.ok()) {
    std::fprintf(stderr, "rzmon: %s\n", ui.error().c_str());
    return 1;
  }
  std::string command_line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) command_line += ' ';
    command_line += argv[i];
  }
  return rz::monitor::monitor_entry(rz::text::from_utf8(command_line), timing_from_environment());
}
