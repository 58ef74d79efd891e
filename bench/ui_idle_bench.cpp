// rz_bench_ui_idle: the CPU an idle UI process with two timers (1500 and
// 3100 ms) uses over a while, and its memory, measured from outside.
//
//   rz_bench_ui_idle [SECONDS]   (default 60)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "bench/bench_root.h"
#include "bench/proc_stats.h"
#include "bench/ui_probe.h"
#include "tests/support/child_process.h"

int main(int argc, char** argv) {
  using namespace rz::bench;
  using Clock = std::chrono::steady_clock;
  int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
  if (seconds <= 0) seconds = 60;
  process_root();
  rz::testing::ChildProcess idle;
  idle.start({rz::testing::built_program("rz_bench_ui_timers")});
  const auto give_up = Clock::now() + std::chrono::seconds(10);
  while (!has_endpoint(idle.pid())) {
    if (Clock::now() > give_up || !idle.running()) {
      std::fprintf(stderr, "rz_bench_ui_idle: the UI process did not come up\n");
      return 1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Past its start-up (fonts, first paint): only the timers run from here.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const Memory before = memory(idle.pid());
  const std::int64_t cpu0 = cpu_ns(idle.pid());
  const auto t0 = Clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(seconds));
  const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
  const double cpu = static_cast<double>(cpu_ns(idle.pid()) - cpu0) / 1e9;
  const Memory after = memory(idle.pid());
  std::printf("idle UI process, timers of 1500 and 3100 ms: %.4f s CPU in %.1f s = %.3f%% of one core (goal < 0.5%%)\n",
              cpu, wall, 100 * cpu / wall);
  std::printf("memory of an idle UI process: %ld KiB resident (%ld KiB before the idle time, %ld KiB at most)\n",
              after.rss_kib, before.rss_kib, after.peak_kib);
  return 0;
}
