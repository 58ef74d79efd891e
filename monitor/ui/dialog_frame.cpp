#include "monitor/ui/dialog_frame.h"

#include "monitor/ui/handheld_shell.h"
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
  const rz::ui::Size screen = rz::ui::screen_size();
  int x = o->left + (o->width() - d->width()) / 2;
  int y = o->top + (o->height() - d->height()) / 2;
  if (x > screen.width - d->width()) x = screen.width - d->width();
  if (y > screen.height - d->height()) y = screen.height - d->height();
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  rz::ui::move_window(dialog, {x, y, x + d->width(), y + d->height()});
}

void fill_work_area(Hwnd dialog) {
  const Rect work = rz::ui::work_area();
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
