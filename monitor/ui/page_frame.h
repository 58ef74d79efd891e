#pragma once
// The status page's frame: with the shell a full-screen dialog with the
// shell's menu bar (record 148); without it a command bar with menu 132
// that doubles as the caption, the saved position on a wide screen and the
// work area on a narrow one. Also the menu check marks and the position
// saved when the page closes.

#include "monitor/ui/caption_bar.h"
#include "platform/ui/types.h"

namespace rz::monitor {

class PageFrame {
 public:
  explicit PageFrame(rz::ui::Size screen) : caption_(screen) {}

  // The frame steps of the page's opening, before its fields are filled.
  void open(rz::ui::Hwnd page);
  // The page's window is going: saves its position when there is no shell.
  void close(rz::ui::Hwnd page);

  // Sets the check mark of a command of the page's bar; nothing without a bar.
  void set_check(int command, bool checked);
  // 1 checked, 0 not, -1 no bar or no such item (tests, automation).
  int is_checked(int command) const;

  void on_page_activate(rz::ui::WParam w) { caption_.on_page_activate(w); }

  // The shell's menu bar or the command bar; 0 when the page has none.
  rz::ui::Hwnd bar() const { return bar_; }
  const CaptionBar& caption() const { return caption_; }

 private:
  void open_with_shell(rz::ui::Hwnd page);
  void open_own_frame(rz::ui::Hwnd page);
  rz::ui::MenuHandle bar_menu() const;

  rz::ui::Hwnd bar_ = 0;
  bool shell_bar_ = false;
  CaptionBar caption_;
};

// The position rules applied to a page window (no shell).
void restore_page_position(rz::ui::Hwnd page);
void save_page_position(rz::ui::Hwnd page);

}  // namespace rz::monitor
