// The window system: a full repaint of a 240x320 screen (the desktop, a
// dialog with every control kind stretched over the whole screen, the task
// bar), as the compositor renders it headless.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/bench_root.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/sample/sample_dialog.h"
#include "platform/ui/session.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/window.h"

namespace {

using namespace rz::ui;

void BM_FullRepaint240x320(benchmark::State& state) {
  rz::bench::process_root();
  SessionOptions o;
  o.screen = Size{240, 320};
  o.backend = BackendKind::kHeadless;
  o.endpoint = false;
  Session ui(o);
  if (!ui.ok()) return state.SkipWithError(ui.error().c_str());
  Module mod = register_module(sample::sample_resources());
  Hwnd d = create_dialog(sample::sample_template(), mod, 0, nullptr);
  sample::fill_sample(d, mod);
  pump_messages();
  const Rect full{0, 0, 240, 320};
  move_window(d, full);
  snapshot_screen();
  for (auto _ : state) {
    // Moving the window onto itself invalidates all of it: the next
    // snapshot repaints every pixel of the screen.
    move_window(d, full);
    benchmark::DoNotOptimize(snapshot_screen());
  }
  destroy_window(d);
  pump_messages();
}
BENCHMARK(BM_FullRepaint240x320)->Unit(benchmark::kMicrosecond);

}  // namespace
