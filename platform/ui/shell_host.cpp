/*
 * Lets the shell library work on this program's windows, menus and resources through one stateless
 * object. The exported function at the end hands that object out only while a Session exists.
 * Resource lookups, handlers and window checks forward to the functions of the same library, while
 * the dialog and menu bar calls edit window records directly.
 */
#include "platform/ui/shell_host.h"

#include "platform/ui/menu.h"
#include "platform/ui/resources.h"
#include "platform/ui/screen.h"
#include "platform/ui/windows/layout.h"
#include "platform/ui/windows/system.h"
#include "platform/ui/windows/theme.h"

namespace rz::ui {
namespace {

class Host final : public ShellHost {
 public:
  // Refuses unknown handles and windows with a parent. The flag is set before the move, and the
  // bottom edge is raised by the menu bar's height so that the bar from create_menu_bar fits below
  // the dialog.
  bool make_full_screen_dialog(Hwnd dialog, bool done_button) override {
    detail::System* s = detail::sys();
    detail::RecordPtr r = s ? s->get(dialog) : nullptr;
    if (!r || r->parent) return false;
    r->done_button = done_button;
    Rect work = work_area();
    work.bottom -= detail::theme::kMenuBarHeight;
    return move_window(dialog, work);
  }

  bool set_done_button(Hwnd dialog, bool shown) override {
    detail::System* s = detail::sys();
    detail::RecordPtr r = s ? s->get(dialog) : nullptr;
    if (!r || r->parent) return false;
    // Invalidated before and after the change, so that what is marked for either state of the
    // button gets repainted.
    s->invalidate(*r);
    r->done_button = shown;
    s->invalidate(*r);
    return true;
  }

  std::optional<std::span<const std::uint8_t>> find_data(Module m, int id) override { return rz::ui::find_data(m, id); }
  MenuHandle load_menu(Module m, int id) override { return rz::ui::load_menu(m, id); }
  MenuHandle get_submenu(MenuHandle m, int index) override { return rz::ui::get_submenu(m, index); }
  // An id with no string gives an empty string, so the caller cannot tell a missing one from an
  // empty one.
  std::u16string load_string(Module m, int id) override { return find_string(m, id).value_or(std::u16string()); }

  Hwnd create_menu_bar(Hwnd owner, const std::vector<ShellBarButton>& buttons, MenuHandle menu) override {
    detail::System* s = detail::sys();
    if (!s || !s->get(owner)) return 0;
    Rect work = work_area();
    WindowParams params;
    params.kind = WindowKind::kMenuBar;
    params.style = style::kVisible;
    params.rect = {0, work.bottom - detail::theme::kMenuBarHeight, work.right, work.bottom};
    // The bar is tied to the top-level window, so owner may also be a control inside it.
    params.owner = s->root(owner);
    Hwnd h = create_window(params);
    detail::RecordPtr bar = s->get(h);
    if (!bar) return 0;
    bar->menu = menu;
    // Menu 0 means the bar has no menu to own.
    bar->owns_menu = menu != 0;
    for (const ShellBarButton& b : buttons) bar->buttons.push_back(detail::BarButton{b.text, b.popup, b.command, {}});
    // Runs after the buttons are added, since the layout works from what the record holds.
    detail::layout_bar(*bar);
    s->raise(h);
    return h;
  }

  MessageHandler set_handler(Hwnd h, MessageHandler handler) override { return rz::ui::set_handler(h, std::move(handler)); }
  bool is_window(Hwnd h) override { return rz::ui::is_window(h); }
};

}  // namespace
}  // namespace rz::ui

extern "C" __attribute__((visibility("default"))) rz::ui::ShellHost* rz_ui_shell_host() {
  static rz::ui::Host host;
  return rz::ui::detail::sys() ? &host : nullptr;
}
