// The applet's entry point, as the station monitor calls it: code 256 and
// the applet's module handle. It runs the editor over whatever window is
// active (the status page) and returns when the user closes it.

#include <cstdint>

#include "platform/ui/screen.h"
#include "tools/applet/editor.h"

namespace {

constexpr std::uint32_t kConfigureCode = 256;

}  // namespace

extern "C" __attribute__((visibility("default"))) int ZPConfigure(std::uint32_t code,
                                                                  void* /*module*/) {
  if (code != kConfigureCode) return 1;
  // Nothing may unwind into the caller, which is not ours.
  try {
    return rz::applet::run_profile_editor(rz::ui::active_window());
  } catch (...) {
    return 1;
  }
}
