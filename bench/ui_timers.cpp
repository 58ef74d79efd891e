// rz_bench_ui_timers: an idle UI process (headless, with its endpoint) with
// one hidden window and two timers of 1500 and 3100 ms, the monitor's
// periods. rz_bench_ui_idle measures it from outside; it runs until it is
// ended.

#include <cstdio>

#include "platform/ui/message_queue.h"
#include "platform/ui/session.h"
#include "platform/ui/timer.h"
#include "platform/ui/window.h"

int main() {
  rz::ui::SessionOptions o;
  o.backend = rz::ui::BackendKind::kHeadless;
  rz::ui::Session ui(o);
  if (!ui.ok()) {
    std::fprintf(stderr, "rz_bench_ui_timers: %s\n", ui.error().c_str());
    return 1;
  }
  rz::ui::WindowParams w;
  w.text = u"idle";
  const rz::ui::Hwnd idle = rz::ui::create_window(w);
  rz::ui::set_timer(idle, 1, 1500);
  rz::ui::set_timer(idle, 2, 3100);
  rz::ui::run_message_loop();
  return 0;
}
