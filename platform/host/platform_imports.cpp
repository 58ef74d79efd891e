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
#include "platform/ui/combo_box.h"
#include "platform/ui/dialog.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/focus.h"
#include "platform/ui/font.h"
#include "platform/ui/list_box.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/painter.h"
#include "platform/ui/remote.h"
#include "platform/ui/resources.h"
#include "platform/ui/screen.h"
#include "platform/ui/window.h"

namespace {

using namespace rz::ui;

template <typename R, typename... A>
const void* fn(R (*f)(A...)) {
  return reinterpret_cast<const void*>(f);
}

using RunModalDialog = LResult (*)(const DialogTemplate&, Module, Hwnd, MessageHandler, LParam);

[[gnu::used]] const void* const kPlatformImports[] = {
    // setup library
    fn(&rz::device::open),
    fn(&rz::device::close),
    fn(&rz::os::sleep_ms),
    fn(&rz::os::map_path),
    fn(&register_module),
    fn(&unregister_module),
    fn(&load_string),
    fn(&message_box),
    fn(&find_window),
    fn(&post_message),
    // profile editor applet
    fn(&active_window),
    fn(&screen_size),
    fn(static_cast<RunModalDialog>(&run_modal_dialog)),
    fn(&end_dialog),
    fn(&set_item_text),
    fn(&get_item),
    fn(&get_window_text),
    fn(&set_window_text),
    fn(&get_window_rect),
    fn(&get_client_rect),
    fn(&client_to_screen),
    fn(&invalidate),
    fn(&get_font),
    fn(&text_width),
    fn(&list_box_add),
    fn(&list_box_clear),
    fn(&list_box_select),
    fn(&list_box_selection),
    fn(&combo_add),
    fn(&combo_clear),
    fn(&combo_select),
    fn(&combo_selection),
    fn(&set_focus),
    fn(&set_handler),
    fn(&set_edit_limit),
};

// Members cannot be listed by address; a use pulls them in the same way.
[[gnu::used]] void painter_imports(Painter& p) {
  p.fill_rect({}, {});
  p.frame_rect({}, {});
  p.vline(0, 0, 0, {});
}

}  // namespace
