// rz_bench_monitor: the station monitor rzmon against the card emulator in
// a private device root, measured from outside as a user's device runs it:
// the time from start to its first notification picture and to the first
// picture of the card's link, its CPU and resident memory over a while
// connected and idle, the driver round trips it makes per fast tick (counted
// by a relay in front of the emulator's device), and the time the status
// page takes to open after a tap on the icon.
//
//   rz_bench_monitor [IDLE_SECONDS]   (default 60)

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_root.h"
#include "bench/card_emulator.h"
#include "bench/device_relay.h"
#include "bench/proc_stats.h"
#include "bench/ui_probe.h"
#include "tests/support/child_process.h"

namespace {

using namespace rz::bench;
using Clock = std::chrono::steady_clock;

constexpr double kFastTickMs = 1500;
constexpr int kPageOpenings = 5;

int fail(const char* why) {
  std::fprintf(stderr, "rz_bench_monitor: %s\n", why);
  return 1;
}

double ms_since(Clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// Polls until done() holds or the time is up; false on timeout.
bool wait_for(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto give_up = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() > give_up) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return true;
}

// The five signal-bar pictures: the card is connected and its quality shown.
bool quality_picture(const std::string& p) {
  return p >= "rzmon#105" && p <= "rzmon#109" && p.size() == 9;
}

const char* command_name(std::uint16_t command) {
  static const char* const kNames[] = {"connect", "disconnect", "action", "diagnostic", "get", "put"};
  return command < 6 ? kNames[command] : "?";
}

void print_round_trips(const DeviceRelay& relay, double seconds) {
  const double ticks = seconds * 1000 / kFastTickMs;
  std::printf("driver round trips: %llu in %.1f s = %.2f per fast tick (%.1f ticks)\n",
              static_cast<unsigned long long>(relay.requests()), seconds,
              static_cast<double>(relay.requests()) / ticks, ticks);
  for (const auto& [kind, n] : relay.by_kind()) {
    std::printf("  %-10s 0x%04X  %6llu  %.2f per fast tick\n", command_name(kind.first),
                kind.second, static_cast<unsigned long long>(n), static_cast<double>(n) / ticks);
  }
}

int measure(int idle_seconds) {
  process_root();
  CardEmulator card;
  if (!card.ok()) return fail("rzcardd did not start");
  DeviceRelay relay("UIL0");
  if (!relay.ok()) return fail("no relay in front of UIL0");

  const auto start = Clock::now();
  rz::testing::ChildProcess monitor;
  if (!monitor.start({rz::testing::built_program("rzmon")})) return fail("cannot start rzmon");
  const int pid = monitor.pid();
  std::string first, now;
  if (!wait_for([&] { return !(first = tray_picture(pid)).empty(); }, std::chrono::seconds(20))) {
    return fail("rzmon showed no notification icon");
  }
  std::printf("start to first notification picture (%s): %.1f ms\n", first.c_str(), ms_since(start));
  if (!wait_for([&] { return quality_picture(now = tray_picture(pid)); }, std::chrono::seconds(20))) {
    return fail("no signal-bar picture");
  }
  std::printf("start to first signal-bar picture (%s): %.1f ms\n", now.c_str(), ms_since(start));

  // Connected and idle: nothing but the tickers runs.
  relay.reset_counts();
  const std::int64_t cpu0 = cpu_ns(pid);
  const auto idle0 = Clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(idle_seconds));
  const double wall = ms_since(idle0) / 1000;
  const double cpu = static_cast<double>(cpu_ns(pid) - cpu0) / 1e9;
  const Memory mem = memory(pid);
  std::printf("idle connected: %.4f s CPU in %.1f s = %.3f%% of one core (goal < 0.5%%)\n", cpu,
              wall, 100 * cpu / wall);
  std::printf("memory: %ld KiB resident, %ld KiB at most (goal < 20480 KiB)\n", mem.rss_kib,
              mem.peak_kib);
  print_round_trips(relay, wall);

  std::vector<double> opens;
  for (int i = 0; i < kPageOpenings; ++i) {
    const auto t0 = Clock::now();
    std::string page;
    if (!tap_tray(pid) ||
        !wait_for([&] { return !(page = visible_dialog(pid)).empty(); }, std::chrono::seconds(10))) {
      return fail("the status page did not open");
    }
    opens.push_back(ms_since(t0));
    close_window(pid, page);
    wait_for([&] { return visible_dialog(pid).empty(); }, std::chrono::seconds(10));
  }
  std::sort(opens.begin(), opens.end());
  std::printf("status page open (tap to visible page), median of %d: %.1f ms (%.1f to %.1f)\n",
              kPageOpenings, opens[opens.size() / 2], opens.front(), opens.back());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
  return measure(seconds > 0 ? seconds : 60);
}
