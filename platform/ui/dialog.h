#pragma once
// Modal dialogs from templates.
//
// run_modal_dialog() creates the dialog and its controls, sends kInitDialog,
// disables the owner, shows the dialog and runs a nested message loop until
// end_dialog() is called or the window is destroyed; then it destroys the
// window and returns the result. Dialogs nest: a handler may run another
// modal dialog, whose loop runs inside the first one's handler. Each modal
// dialog stacks another loop until it is closed, so code after
// run_modal_dialog() must not assume the windows it knew still exist, and
// must not keep pointers into state that a nested dialog may change.
//
// Default handling in a dialog: Enter sends kCommand 1 (notification 0);
// Escape and kClose (close button, the system, rzui key close) send
// kCommand 2 with notification 0. Commands without a handler do nothing.

#include <cstdint>

#include "platform/ui/dialog_template.h"
#include "platform/ui/types.h"
#include "platform/ui/window.h"

namespace rz::ui {

// The module's template is looked up by id (resources.h).
LResult run_modal_dialog(Module module, int template_id, Hwnd owner, MessageHandler handler,
                         LParam init_value = 0);
// The same with a template given directly; module names the icons' module.
LResult run_modal_dialog(const DialogTemplate& tmpl, Module module, Hwnd owner,
                         MessageHandler handler, LParam init_value = 0);
// Returns -1 when the dialog could not be created.
inline constexpr LResult kDialogFailed = -1;

// A modeless dialog: created, initialised and shown, with no loop of its
// own (the program's loop serves it). end_dialog() only records the result;
// destroy it with destroy_window(). 0 on failure.
Hwnd create_dialog(const DialogTemplate& tmpl, Module module, Hwnd owner, MessageHandler handler,
                   LParam init_value = 0);

// Ends the modal loop with the result; the window goes when the loop ends.
bool end_dialog(Hwnd dialog, LResult result);

// Texts of a dialog's controls by id.
bool set_item_text(Hwnd dialog, int id, std::u16string_view text);
std::u16string get_item_text(Hwnd dialog, int id);
bool show_item(Hwnd dialog, int id, bool show);

}  // namespace rz::ui
