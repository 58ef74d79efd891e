// Loads the profile editor applet from the device as the station monitor
// does and runs it: for the applet's tests, and to look at it without a
// monitor. Exits when the editor is closed.
//
//   rz_applet_host [--virtual-clock] [--owner TITLE] [LIBRARY]
//
// LIBRARY is a device path (default \Windows\RPZEB52.CPL). --owner gives
// the host a visible window with that title, active when the applet starts.
// --virtual-clock makes the platform's waits (such as the card's one-second
// radio switch) instant.

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/loader/loader.h"
#include "platform/os/clock.h"
#include "platform/os/key_holder.h"
#include "platform/text/wide_string.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/screen.h"
#include "platform/ui/session.h"
#include "platform/ui/window.h"

int main(int argc, char** argv) {
  if (!rz::os::start_key_holder("rz_applet_host")) return 1;
  std::u16string library = u"\\Windows\\RPZEB52.CPL";
  std::u16string owner;
  bool virtual_clock = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--virtual-clock") == 0) {
      virtual_clock = true;
    } else if (std::strcmp(argv[i], "--owner") == 0 && i + 1 < argc) {
      owner = rz::text::from_utf8(argv[++i]);
    } else {
      library = rz::text::from_utf8(argv[i]);
    }
  }
  rz::os::TestClock clock;
  if (virtual_clock) rz::os::install_clock(&clock);
  rz::ui::Session ui;
  if (!ui.ok()) {
    std::fprintf(stderr, "rz_applet_host: %s\n", ui.error().c_str());
    return 1;
  }
  if (!owner.empty()) {
    rz::ui::WindowParams params;
    params.text = owner;
    params.style = rz::ui::style::kVisible | rz::ui::style::kCaption;
    params.rect = {0, 0, rz::ui::screen_size().width, rz::ui::work_area().bottom};
    rz::ui::set_foreground(rz::ui::create_window(params));
    rz::ui::pump_messages();
  }
  rz::loader::Module applet = rz::loader::load_library(library);
  if (applet == nullptr) {
    std::fprintf(stderr, "rz_applet_host: %s\n", rz::loader::last_load_error().c_str());
    return 1;
  }
  using Configure = int (*)(std::uint32_t, void*);
  auto configure = reinterpret_cast<Configure>(rz::loader::get_proc(applet, "ZPConfigure"));
  if (configure == nullptr) {
    std::fprintf(stderr, "rz_applet_host: %s\n", rz::loader::last_load_error().c_str());
    rz::loader::free_library(applet);
    return 1;
  }
  const int result = configure(256, applet);
  rz::loader::free_library(applet);
  std::printf("ZPConfigure returned %d\n", result);
  rz::os::install_clock(nullptr);
  return 0;
}
