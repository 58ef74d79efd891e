// Figures of the window system: time of a full repaint of the screen with
// the sample dialog, memory of an idle UI process, and the CPU an idle
// process with two timers (1500 ms and 3100 ms) uses over a while.
//
//   rz_ui_figures [IDLE_SECONDS]   (default 60)

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/ui/message_queue.h"
#include "platform/ui/sample/sample_dialog.h"
#include "platform/ui/session.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/timer.h"
#include "platform/ui/window.h"
#include "platform/ui/dialog.h"

namespace {
using namespace rz::ui;
using Clock = std::chrono::steady_clock;

long rss_kib() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

double cpu_seconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  int idle_s = argc > 1 ? std::atoi(argv[1]) : 60;
  SessionOptions o;
  o.backend = BackendKind::kHeadless;
  o.endpoint = true;
  Session ui(o);
  if (!ui.ok()) {
    std::fprintf(stderr, "%s\n", ui.error().c_str());
    return 1;
  }
  Module mod = register_module(sample::sample_resources());
  Hwnd d = create_dialog(sample::sample_template(), mod, 0, nullptr);
  sample::fill_sample(d, mod);
  pump_messages();
  snapshot_screen();
  // The dialog stretched over the whole screen: every round repaints all
  // 240x320 pixels (desktop, dialog with every control, task bar).
  constexpr int kRounds = 200;
  Rect full{0, 0, 240, 320};
  auto t0 = Clock::now();
  for (int i = 0; i < kRounds; ++i) {
    move_window(d, full);
    snapshot_screen();
  }
  double per_ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / kRounds;
  destroy_window(d);
  pump_messages();
  std::printf("full repaint of the 240x320 screen: %.3f ms\n", per_ms);

  WindowParams w;
  w.text = u"idle";
  int ticks = 0;
  w.handler = [&](const Message& m) -> std::optional<LResult> {
    if (m.msg == msg::kTimer) ++ticks;
    return std::nullopt;
  };
  Hwnd idle = create_window(w);
  set_timer(idle, 1, 1500);
  set_timer(idle, 2, 3100);
  std::printf("memory of an idle UI process: %ld KiB resident\n", rss_kib());
  double c0 = cpu_seconds();
  auto start = Clock::now();
  WindowParams quitter;
  Hwnd q = create_window(quitter);
  set_handler(q, [&](const Message& m) -> std::optional<LResult> {
    if (m.msg == msg::kTimer) post_quit_message(0);
    return std::nullopt;
  });
  set_timer(q, 1, static_cast<std::uint32_t>(idle_s) * 1000);
  run_message_loop();
  double wall = std::chrono::duration<double>(Clock::now() - start).count();
  double cpu = cpu_seconds() - c0;
  std::printf("idle with timers of 1500 and 3100 ms: %.4f s CPU in %.1f s = %.3f%% of one core (%d ticks)\n", cpu,
              wall, 100.0 * cpu / wall, ticks);
  return 0;
}
