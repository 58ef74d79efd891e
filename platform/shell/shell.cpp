// The entry points of the handheld shell library. The library carries no
// window system of its own: it works through the loading program's
// (rz_ui_shell_host, found at run time).

#include "platform/shell/shell.h"

#include <dlfcn.h>

#include <cstdio>

#include "platform/shell/menu_bar_record.h"
#include "platform/ui/shell_host.h"

namespace rz::shell {
namespace {

rz::ui::ShellHost* host() {
  using HostFn = rz::ui::ShellHost* (*)();
  // The symbol is looked up once, on the first call, and the outcome is kept even when it is null;
  // the function found is called each time.
  static HostFn fn = reinterpret_cast<HostFn>(::dlsym(RTLD_DEFAULT, "rz_ui_shell_host"));
  return fn ? fn() : nullptr;
}

std::vector<rz::ui::ShellBarButton> bar_buttons(rz::ui::ShellHost& h, const MenuBarRecord& rec, Module module,
                                                rz::ui::MenuHandle menu) {
  std::vector<rz::ui::ShellBarButton> out;
  for (const BarButtonRecord& b : rec.buttons) {
    rz::ui::ShellBarButton button;
    button.text = h.load_string(module, b.string_id);
    button.command = b.command;
    // Only a drop-down button gets a pop-up, so the index in other records is not used.
    if (b.style & kStyleDropDown) button.popup = h.get_submenu(menu, b.popup_index);
    out.push_back(std::move(button));
  }
  return out;
}

}  // namespace
}  // namespace rz::shell

using namespace rz::shell;

extern "C" int SHInitDialog(ShellDialogInit* info) {
  rz::ui::ShellHost* h = host();
  if (!h || !info || !h->is_window(info->dialog)) return 0;
  // Without valid flags there is nothing to set up, which counts as success.
  if (!(info->mask & kInitFlagsValid)) return 1;
  bool done = (info->flags & kDoneButton) != 0;
  // The full-screen call takes the done-button choice as well, so only one of the two calls is
  // made.
  if (info->flags & kSizeFullScreen) return h->make_full_screen_dialog(info->dialog, done) ? 1 : 0;
  return h->set_done_button(info->dialog, done) ? 1 : 0;
}

extern "C" int SHCreateMenuBar(ShellMenuBarInfo* info) {
  rz::ui::ShellHost* h = host();
  // The size is checked before menu_bar is written, since a smaller structure might not contain
  // that field.
  if (!h || !info || info->size < sizeof(ShellMenuBarInfo) || !h->is_window(info->parent)) return 0;
  // Cleared first, so that each failure from here on leaves no bar in the result.
  info->menu_bar = 0;
  std::optional<std::span<const std::uint8_t>> data = h->find_data(info->module, info->resource_id);
  if (!data) return 0;
  rz::Result<MenuBarRecord> rec = parse_menu_bar_record(*data);
  if (!rec) {
    std::fprintf(stderr, "shell: menu bar %d: %s\n", info->resource_id, rec.message().c_str());
    return 0;
  }
  rz::ui::MenuHandle menu = h->load_menu(info->module, rec->menu_id);
  if (!menu) return 0;
  // The buttons need the loaded menu, because their pop-ups are looked up in it.
  rz::ui::Hwnd bar = h->create_menu_bar(info->parent, bar_buttons(*h, *rec, info->module, menu), menu);
  if (!bar) return 0;
  // The bar answers kGetMenu with the menu it was built from.
  h->set_handler(bar, [menu](const rz::ui::Message& m) -> std::optional<rz::ui::LResult> {
    // The menu is captured by value because the handler runs after this function has returned.
    // Other messages give an empty result, meaning no answer from here.
    if (m.msg == kGetMenu) return static_cast<rz::ui::LResult>(menu);
    return std::nullopt;
  });
  info->menu_bar = bar;
  return 1;
}

extern "C" int SHDoneButton(rz::ui::Hwnd dialog, std::uint32_t state) {
  rz::ui::ShellHost* h = host();
  // Any state other than 0 turns the button on; without a host the result is 0.
  return h && h->set_done_button(dialog, state != 0) ? 1 : 0;
}
