/*
 * Builds the frame around the status page and takes care of its position. Opening takes one of two
 * paths, depending on whether the shell is present, and either path leaves the bar's handle in
 * bar_; the check marks are set afterwards because they are looked up in that bar's menu. With the
 * shell the foot controls may be moved up; without it the page is placed by the saved position or
 * the work area, and closing saves the position again.
 */
#include "monitor/ui/page_frame.h"

#include <algorithm>
#include <optional>

#include "monitor/ui/dialog_frame.h"
#include "monitor/ui/handheld_shell.h"
#include "monitor/ui/label_style.h"
#include "monitor/ui/page_position.h"
#include "monitor/ui/resources/ids.h"
#include "monitor/ui/resources/program_resources.h"
#include "monitor/ui/settings.h"
#include "platform/ui/command_bar.h"
#include "platform/ui/dialog.h"
#include "platform/ui/menu.h"
#include "platform/ui/message_queue.h"
#include "platform/ui/screen.h"

namespace rz::monitor {

using rz::ui::Hwnd;

namespace {

constexpr double kShellHeadingFactor = 1.2;
constexpr double kOwnHeadingFactor = 1.3;
constexpr int kMenuBarAttempts = 2;

Hwnd create_shell_menu_bar(Hwnd page) {
  const HandheldShell& shell = handheld_shell();
  for (int attempt = 0; attempt < kMenuBarAttempts; ++attempt) {
    rz::shell::ShellMenuBarInfo info;
    info.parent = page;
    info.flags = 0;
    info.resource_id = kShellMenuBar;
    info.module = program_module();
    // Success alone is not enough, the call must also give a bar. A retry starts from a fresh
    // record, so nothing a failed call wrote carries over.
    if (shell.create_menu_bar(&info) && info.menu_bar) return info.menu_bar;
  }
  return 0;
}

// The link stays one line to tap.
void style_link(Hwnd page) {
  const Hwnd link = rz::ui::get_item(page, page::kEditLink);
  label_link(link);
  fit_label_to_text(link);
}

// The controls at the foot of the portrait layout, and the field above them.
constexpr int kFootControls[] = {page::kBottomLine, page::kHint, page::kEditLink};

std::optional<rz::ui::Rect> item_rect(Hwnd page, int id) {
  const Hwnd item = rz::ui::get_item(page, id);
  const std::optional<rz::ui::Rect> r = item ? rz::ui::get_window_rect(item) : std::nullopt;
  if (!r) return std::nullopt;
  const std::optional<rz::ui::Point> origin = rz::ui::client_to_screen(page, {0, 0});
  if (!origin) return std::nullopt;
  return rz::ui::Rect{r->left - origin->x, r->top - origin->y, r->right - origin->x, r->bottom - origin->y};
}

// A full-screen page on a short screen is cut off below the fields: the
// foot (line, hint, link) moves up into the free band above it, as far as
// the client area needs and the band allows.
void keep_bottom_in_view(Hwnd page) {
  const std::optional<rz::ui::Rect> client = rz::ui::get_client_rect(page);
  const std::optional<rz::ui::Rect> above = item_rect(page, page::kEncryption);
  if (!client || !above) return;
  // These start values make the shift zero or less when no foot control is found, so nothing
  // moves.
  int foot_top = client->bottom, foot_bottom = 0;
  for (int id : kFootControls) {
    if (const std::optional<rz::ui::Rect> r = item_rect(page, id)) {
      foot_top = std::min(foot_top, r->top);
      foot_bottom = std::max(foot_bottom, r->bottom);
    }
  }
  // With a client bottom of 240, a foot from 225 to 265 and a field ending at 190, the need is 25
  // and the band 35, so the foot moves 25. With the field ending at 210 the band is 15, and 10
  // pixels stay cut off.
  const int shift = std::min(foot_bottom - client->bottom, foot_top - above->bottom);
  if (shift <= 0) return;
  for (int id : kFootControls) {
    if (const std::optional<rz::ui::Rect> r = item_rect(page, id)) {
      rz::ui::move_window(rz::ui::get_item(page, id), {r->left, r->top - shift, r->right, r->bottom - shift});
    }
  }
}

}  // namespace

void PageFrame::open(Hwnd page) {
  // A bar left from an earlier opening must not be used if this one creates none.
  bar_ = 0;
  shell_bar_ = false;
  if (handheld_shell().present()) {
    open_with_shell(page);
  } else {
    open_own_frame(page);
  }
  set_check(cmd::kLoadUnload, read_setting(kLoadUnload) != 0);
  set_check(cmd::kSuspend, read_setting(kSuspendWhileConnected) != 0);
}

void PageFrame::open_with_shell(Hwnd page) {
  init_shell_dialog(page);
  // This measures the client area as init_shell_dialog() leaves it, so it has to come second.
  keep_bottom_in_view(page);
  bar_ = create_shell_menu_bar(page);
  shell_bar_ = bar_ != 0;
  style_link(page);
  label_heading(rz::ui::get_item(page, page::kHeading), kShellHeadingFactor);
}

void PageFrame::open_own_frame(Hwnd page) {
  if (is_wide_screen()) {
    restore_page_position(page);
  } else {
    fill_work_area(page);
    // Only the narrow layout hides these two labels; their styling below runs either way.
    rz::ui::show_item(page, page::kHeading, false);
    rz::ui::show_item(page, page::kDriverStatus, false);
  }
  const Hwnd bar = rz::ui::command_bar_create(page, page::kCommandBar);
  // Without a bar the page still opens; bar_ stays 0 and set_check() does nothing.
  if (bar) {
    rz::ui::command_bar_insert_menu(bar, program_module(), kCommandBarMenu);
    rz::ui::show_window(bar, true);
    rz::ui::command_bar_add_close(bar);
    caption_.attach(bar);
    bar_ = bar;
  }
  label_heading(rz::ui::get_item(page, page::kHeading), kOwnHeadingFactor);
  label_heading(rz::ui::get_item(page, page::kDriverStatus), kOwnHeadingFactor);
  style_link(page);
}

void PageFrame::close(Hwnd page) {
  if (!handheld_shell().present()) save_page_position(page);
  bar_ = 0;
  shell_bar_ = false;
}

rz::ui::MenuHandle PageFrame::bar_menu() const {
  if (!bar_ || !rz::ui::is_window(bar_)) return 0;
  // The shell's bar is asked for its menu by message, the command bar through its own function;
  // shell_bar_ tells which one bar_ holds.
  if (shell_bar_) {
    return static_cast<rz::ui::MenuHandle>(rz::ui::send_message(bar_, rz::shell::kGetMenu, 0, 0));
  }
  return rz::ui::command_bar_menu(bar_);
}

void PageFrame::set_check(int command, bool checked) {
  if (rz::ui::MenuHandle menu = bar_menu()) rz::ui::check_menu_item(menu, command, checked);
}

int PageFrame::is_checked(int command) const {
  const rz::ui::MenuHandle menu = bar_menu();
  return menu ? rz::ui::is_menu_item_checked(menu, command) : -1;
}

void restore_page_position(Hwnd page) {
  const std::optional<rz::ui::Rect> r = rz::ui::get_window_rect(page);
  if (!r) return;
  const rz::ui::Size size{r->width(), r->height()};
  // A saved position the rules accept may still leave part of the page off
  // the work area: the page moves in as far as it must.
  const rz::ui::Point p = keep_inside(position_to_restore(read_saved_number(kDriverSettingsKey, kPositionX),
                                                          read_saved_number(kDriverSettingsKey, kPositionY),
                                                          size, rz::ui::screen_size()),
                                      size, rz::ui::work_area());
  // Only the place changes: a 200 by 150 page at 40, 30 gets the rectangle 40, 30, 240, 180.
  rz::ui::move_window(page, {p.x, p.y, p.x + r->width(), p.y + r->height()});
}

void save_page_position(Hwnd page) {
  const std::optional<rz::ui::Rect> r = rz::ui::get_window_rect(page);
  if (!r) return;
  const rz::ui::Point p = position_to_save(*r, rz::ui::screen_size());
  // The setting is unsigned, so a negative coordinate would be stored wrapped, -5 as 4294967291.
  write_setting({kDriverSettingsKey, kPositionX, 0}, static_cast<std::uint32_t>(p.x));
  write_setting({kDriverSettingsKey, kPositionY, 0}, static_cast<std::uint32_t>(p.y));
}

}  // namespace rz::monitor
