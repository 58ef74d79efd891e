/*
 * Turns SIGINT and SIGTERM into one process-wide flag that the handler sets and nothing clears, so
 * after the first signal each later poll or pause reports the stop at once.
 */
#include "tools/rzctl/stop_signal.h"

#include <signal.h>

#include <thread>

namespace rzctl {
namespace {

constexpr auto kStopPoll = std::chrono::milliseconds(10);

volatile sig_atomic_t g_stop = 0;
extern "C" void on_stop(int) { g_stop = 1; }

}  // namespace

void catch_stop_signals() {
  struct sigaction sa {};
  sa.sa_handler = on_stop;
  sigemptyset(&sa.sa_mask);
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
}

bool stop_requested() { return g_stop != 0; }

bool pause_unless_stopped(std::chrono::milliseconds interval) {
  const auto until = std::chrono::steady_clock::now() + interval;
  // Sleeping in 10 ms slices bounds how long a signal waits.
  while (!g_stop && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(kStopPoll);
  return !g_stop;
}

}  // namespace rzctl
