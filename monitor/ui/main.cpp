// rzmon: the station monitor. A resident program without a visible window:
// its icon in the task bar follows the card, and tapping it opens the status
// page.
//
//   rzmon          start, or show the running instance's status page
//   rzmon ARG...   start; when one runs already, just exit
//   rzmon --help, --version, --man, --completion SHELL
//
// RZMON_TICK_DIVISOR=N (1 to 100) runs the monitor's ticks and animations N
// times faster, for tests and demonstrations.

#include <cstdio>
#include <cstdlib>
#include <string>

#include "monitor/ui/dialogs/tool_set.h"
#include "monitor/ui/monitor_entry.h"
#include "platform/cli/renderers.h"
#include "platform/os/key_holder.h"
#include "platform/text/wide_string.h"
#include "platform/ui/session.h"

namespace {

constexpr long kMaxDivisor = 100;

constexpr rz::cli::Option kOptions[] = {
    {"--help", "-h", "", "print this help and exit"},
    rz::cli::kVersionOption,
    rz::cli::kManOption,
    rz::cli::kCompletionOption,
};

constexpr rz::cli::Section kSections[] = {
    {"Single instance",
     "Only one monitor runs per device. A second start without arguments brings the running "
     "monitor's status page up and exits; with arguments it just exits. The running monitor holds "
     "$RZ_ROOT/run/rzmon.lock."},
    {"Environment",
     "RZ_ROOT\n  the device root (the card's driver socket is dev/UIL0 below it)\n\n"
     "RZ_SCREEN\n  the screen size, 240x320 (the default), 320x240, 640x240, 640x480 or 800x600\n\n"
     "DISPLAY, RZ_SCALE, RZ_HEADLESS\n  show the screen in an X11 window (RZ_SCALE=2 doubles it), or "
     "run headless (RZ_HEADLESS=1, or no display)\n\n"
     "RZMON_TICK_DIVISOR\n  1 to 100: run the ticks and animations that many times faster"},
    {"See also", "rzctl(1), rzui(1), rzcardd(1)"},
};

constexpr rz::cli::Program kProgram{
    "rzmon",
    "the wireless LAN card's station monitor",
    "[ARG...]",
    "A resident program without a visible window: its icon in the task bar follows the card's link "
    "quality, and tapping it opens the status page with the tool dialogs (version information, link "
    "test, site monitor).",
    kOptions,
    {},
    kSections,
};

bool asks_for_help(int argc, char** argv) {
  return argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h");
}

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
  int exit_code = 0;
  if (rz::cli::handle_common_options(kProgram, argc, argv, &exit_code)) return exit_code;
  if (asks_for_help(argc, argv)) {
    std::fputs(rz::cli::help_text(kProgram).c_str(), stdout);
    return 0;
  }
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
  return rz::monitor::monitor_entry(rz::text::from_utf8(command_line), timing_from_environment(),
                                    rz::monitor::dialogs::tool_set());
}
