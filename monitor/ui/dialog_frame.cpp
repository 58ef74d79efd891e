/*
 * Chooses a template for each dialog and places its window. Both choices ask for the handheld
 * shell first and the screen width second, so template and placement agree. The placement
 * functions leave the window alone when a rectangle they need is unavailable.
 */
#include "monitor/ui/dialog_frame.h"

#include "monitor/ui/handheld_shell.h"
#include "monitor/ui/page_position.h"
#include "monitor/ui/resources/program_resources.h"
#include "platform/ui/dialog.h"
#include "platform/ui/screen.h"

namespace rz::monitor {

using rz::ui::Hwnd;
using rz::ui::Rect;

bool is_wide_screen() { return rz::ui::screen_size().width >= kWideScreenMinWidth; }

rz::ui::LResult run_modal_dialog(int wide_template, int narrow_template, rz::ui::MessageHandler handler,
                                 Hwnd owner) {
  const int id = handheld_shell().present() ? narrow_template
                 : is_wide_screen()         ? wide_template
                                            : narrow_template;
  const rz::ui::Module module = program_module();
  // A missing module or template gives the same result as a dialog that fails to run, so callers
  // have one value to test.
  if (!module || !rz::ui::find_template(module, id)) return rz::ui::kDialogFailed;
  return rz::ui::run_modal_dialog(module, id, owner, std::move(handler));
}

bool init_shell_dialog(Hwnd dialog) {
  const HandheldShell& shell = handheld_shell();
  if (!shell.present()) return false;
  rz::shell::ShellDialogInit info;
  info.mask = rz::shell::kInitFlagsValid;
  info.dialog = dialog;
  info.flags = rz::shell::kDoneButton | rz::shell::kSizeFullScreen | rz::shell::kInputPanelDown;
  return shell.init_dialog(&info) != 0;
}

void center_on_parent(Hwnd dialog) {
  const std::optional<Rect> d = rz::ui::get_window_rect(dialog);
  if (!d) return;
  const std::optional<Rect> o = rz::ui::get_window_rect(rz::ui::get_owner(dialog));
  if (!o) return;
  // An owner from 100 to 500 and a dialog 200 wide give 100 + (400 - 200) / 2 = 200. A dialog
  // wider than its owner gets a negative shift, 50 for a width of 500, and the work area then
  // limits it.
  const rz::ui::Point centred{o->left + (o->width() - d->width()) / 2, o->top + (o->height() - d->height()) / 2};
  // Kept inside the work area, not only the screen: the task bar covers the rest.
  const rz::ui::Point p = keep_inside(centred, {d->width(), d->height()}, rz::ui::work_area());
  rz::ui::move_window(dialog, {p.x, p.y, p.x + d->width(), p.y + d->height()});
}

void fill_work_area(Hwnd dialog) {
  const Rect work = rz::ui::work_area();
  // An empty work area would shrink the dialog to nothing.
  if (work.empty()) return;
  rz::ui::move_window(dialog, work);
}

void place_dialog(Hwnd dialog) {
  if (handheld_shell().present()) {
    init_shell_dialog(dialog);
  } else if (is_wide_screen()) {
    center_on_parent(dialog);
  } else {
    fill_work_area(dialog);
  }
}

}  // namespace rz::monitor
