#pragma once
// What the handheld shell library (platform/shell, installed in the
// device's \Windows folder) asks of the window system of the program that
// loaded it. The library links nothing of ours: it finds this interface in
// the program at run time through the exported C symbol rz_ui_shell_host,
// so that it works on the program's own windows and resources.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/ui/types.h"
#include "platform/ui/window.h"

namespace rz::ui {

struct ShellBarButton {
  std::u16string text;
  int command = 0;
  MenuHandle popup = 0;  // 0: a plain button that posts command
};

class ShellHost {
 public:
  // Sizes the dialog to the screen's work area above the shell's menu bar;
  // with done_button its title row shows "ok", which sends command 1.
  virtual bool make_full_screen_dialog(Hwnd dialog, bool done_button) = 0;
  // Shows or hides the "ok" button of a dialog's title row.
  virtual bool set_done_button(Hwnd dialog, bool shown) = 0;
  virtual std::optional<std::span<const std::uint8_t>> find_data(Module m, int id) = 0;
  virtual MenuHandle load_menu(Module m, int id) = 0;
  virtual MenuHandle get_submenu(MenuHandle m, int index) = 0;
  virtual std::u16string load_string(Module m, int id) = 0;
  // A menu bar along the bottom of the work area, owned by owner (and
  // destroyed with it); it owns menu. Choices post kCommand to owner.
  virtual Hwnd create_menu_bar(Hwnd owner, const std::vector<ShellBarButton>& buttons, MenuHandle menu) = 0;
  virtual MessageHandler set_handler(Hwnd h, MessageHandler handler) = 0;
  virtual bool is_window(Hwnd h) = 0;

 protected:
  ~ShellHost() = default;
};

}  // namespace rz::ui

// nullptr without a Session.
extern "C" rz::ui::ShellHost* rz_ui_shell_host();
