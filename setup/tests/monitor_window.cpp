// A stand-in for the station monitor's main window in the installer's
// tests: a hidden window titled "Wireless LAN PC Card" in its own process.
// When the quit message ends its loop it reports how (to --report), waits
// --linger milliseconds, notes whether the device file --check exists at
// that moment, and only then lets its window go. With --ignore-quit it
// reports and keeps running.
//
//   rz_test_monitor_window [--report FILE] [--linger MS] [--check PATH] [--ignore-quit]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/os/device_root.h"
#include "platform/text/wide_string.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/session.h"
#include "platform/ui/window.h"

int main(int argc, char** argv) {
  std::string report, check;
  int linger_ms = 0;
  bool ignore_quit = false;
  for (int i = 1; i < argc; ++i) {
    const bool has_value = i + 1 < argc;
    if (std::strcmp(argv[i], "--report") == 0 && has_value) {
      report = argv[++i];
    } else if (std::strcmp(argv[i], "--linger") == 0 && has_value) {
      linger_ms = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--check") == 0 && has_value) {
      check = argv[++i];
    } else if (std::strcmp(argv[i], "--ignore-quit") == 0) {
      ignore_quit = true;
    } else {
      std::fprintf(stderr, "rz_test_monitor_window: unknown argument %s\n", argv[i]);
      return 2;
    }
  }
  rz::ui::Session ui;
  if (!ui.ok()) {
    std::fprintf(stderr, "%s\n", ui.error().c_str());
    return 1;
  }
  rz::ui::WindowParams params;
  params.text = u"Wireless LAN PC Card";
  const rz::ui::Hwnd window = rz::ui::create_window(params);
  std::ofstream out(report.empty() ? "/dev/null" : report);
  for (;;) {
    rz::ui::Message m;
    while (rz::ui::get_message(&m)) rz::ui::dispatch_message(m);
    out << "quit " << (m.hwnd == window ? "window" : "thread") << " " << m.wparam << " " << m.lparam
        << std::endl;
    if (!ignore_quit) break;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(linger_ms));
  if (!check.empty()) {
    const bool present = std::filesystem::exists(rz::os::map_path(rz::text::from_utf8(check)));
    out << "file " << (present ? "present" : "absent") << std::endl;
  }
  rz::ui::destroy_window(window);
  return 0;
}
