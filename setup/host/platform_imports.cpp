// The platform functions that the device's libraries call: the setup
// library and the profile editor applet carry no platform of their own and
// bind to the one of the program that loads them, as a library on the device
// binds to the system's. A program that loads them links this file (through
// rz_platform_host): it pulls these functions into the program even where
// the program does not call them itself, and platform.dynlist exports them.
// A function missing here makes loading the library fail (the loader binds
// every symbol at load time), which the libraries' tests show at once.

#include "platform/device/device.h"
#include "platform/os/clock.h"
#include "platform/os/device_root.h"
#include "platform/ui/remote.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/resources.h"

namespace {

template <typename R, typename... A>
const void* fn(R (*f)(A...)) {
  return reinterpret_cast<const void*>(f);
}

[[gnu::used]] const void* const kPlatformImports[] = {
    // setup library
    fn(&rz::device::open),
    fn(&rz::device::close),
    fn(&rz::os::sleep_ms),
    fn(&rz::os::map_path),
    fn(&rz::ui::register_module),
    fn(&rz::ui::unregister_module),
    fn(&rz::ui::load_string),
    fn(&rz::ui::message_box),
    fn(&rz::ui::find_window),
    fn(&rz::ui::post_message),
};

}  // namespace
