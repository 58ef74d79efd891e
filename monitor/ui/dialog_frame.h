#pragma once
// How the monitor's dialogs are run and placed. Every visible window of the
// program is a modal dialog from one of the program's templates; which
// template and where it goes depends on the handheld shell (bound at
// start-up, handheld_shell.h) and on the screen class (wide: more than 400
// pixels across, asked anew each time).

#include <cstdint>

#include "platform/ui/types.h"
#include "platform/ui/window.h"

namespace rz::monitor {

inline constexpr int kWideScreenMinWidth = 401;
bool is_wide_screen();

// Runs the dialog modally with owner and returns the value it ended with:
// the narrow template with the shell, otherwise the wide one on a wide
// screen and the narrow one on a narrow screen. The handler receives the
// dialog's messages (std::nullopt leaves a message to the default handling).
// kDialogFailed (-1) when the template is missing or the dialog cannot be
// created.
rz::ui::LResult run_modal_dialog(int wide_template, int narrow_template,
                                 rz::ui::MessageHandler handler, rz::ui::Hwnd owner);

// The shell's dialog set-up: Done button (command 1), full screen, input
// panel down. false without the shell or when the shell refuses.
bool init_shell_dialog(rz::ui::Hwnd dialog);
// Centres the dialog on its owner, kept inside the work area; nothing when
// a rectangle cannot be read.
void center_on_parent(rz::ui::Hwnd dialog);
// Moves and sizes the dialog to the work area; nothing when unknown.
void fill_work_area(rz::ui::Hwnd dialog);
// The placement of the tool dialogs: shell -> init_shell_dialog; otherwise
// wide screen -> center_on_parent, narrow -> fill_work_area.
void place_dialog(rz::ui::Hwnd dialog);

}  // namespace rz::monitor
