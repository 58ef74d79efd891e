/*
 * Looks a command up in a table and runs its function on the page. The tool commands go through
 * one guard that keeps a second tool from opening. The setting commands toggle a setting and set
 * the menu mark from the result, while Done and Exit end the dialog with different results, which
 * the window that ran the page tells apart.
 */
#include "monitor/ui/page_commands.h"

#include "monitor/ui/profile_editor.h"
#include "monitor/ui/resources/ids.h"
#include "monitor/ui/settings.h"
#include "monitor/ui/status_page.h"
#include "monitor/ui/tool_commands.h"
#include "platform/ui/dialog.h"
#include "platform/ui/message_box.h"
#include "platform/ui/message_queue.h"

namespace rz::monitor {
namespace {

using Effect = void (*)(StatusPage& page);

ToolContext tool_context(StatusPage& page) { return {page.hwnd(), page.ap_name_provider()}; }

void done(StatusPage& page) { rz::ui::end_dialog(page.hwnd(), 1); }

void edit_profiles(StatusPage& page) {
  if (open_profile_editor()) return;
  rz::ui::message_box(page.hwnd(), kProfileEditorMissing, u"", rz::ui::mb::kOk | rz::ui::mb::kIconExclamation);
}

// A tool dialog runs in its own modal loop, yet the shell's menu bar stays
// usable below it: while one runs, the page opens no other.
void run_tool(StatusPage& page, ToolCommand open) {
  // open is null when the entry function was given no such tool; the command then does nothing.
  if (!open || page.tool_running()) return;
  page.set_tool_running(true);
  open(tool_context(page));
  page.set_tool_running(false);
}

void version_info(StatusPage& page) { run_tool(page, page.tools().version_info); }

void load_unload(StatusPage& page) {
  const rz::ui::Hwnd hwnd = page.hwnd();
  page.frame().set_check(cmd::kLoadUnload, toggle_setting(kLoadUnload) != 0);
  // The hidden window keeps its own copy of this setting and reads it again on this message; the
  // suspend setting has no such copy, so suspend() posts nothing.
  rz::ui::post_message(rz::ui::get_owner(hwnd), kMsgSettingsChanged, 0, 0);
}

void suspend(StatusPage& page) {
  page.frame().set_check(cmd::kSuspend, toggle_setting(kSuspendWhileConnected) != 0);
  rz::ui::message_box(page.hwnd(), kSuspendNotice, u"", rz::ui::mb::kOk | rz::ui::mb::kIconExclamation);
}

void exit_program(StatusPage& page) {
  // 3 must equal kExitCommand in the monitor window, which destroys itself on that result.
  rz::ui::end_dialog(page.hwnd(), 3);
  rz::ui::post_quit_message(0);
}

void link_test(StatusPage& page) { run_tool(page, page.tools().link_test); }

void site_monitor(StatusPage& page) { run_tool(page, page.tools().site_monitor); }

struct PageCommand {
  int id;
  Effect effect;
};

constexpr PageCommand kCommands[] = {
    {cmd::kDone, done},
    {page::kEditLink, edit_profiles},
    {cmd::kEditProfiles, edit_profiles},
    {cmd::kVersionInfo, version_info},
    {cmd::kLoadUnload, load_unload},
    {cmd::kSuspend, suspend},
    {cmd::kExit, exit_program},
    {cmd::kLinkTest, link_test},
    {cmd::kSiteMonitor, site_monitor},
};

}  // namespace

bool run_page_command(StatusPage& page, int command) {
  for (const PageCommand& c : kCommands) {
    if (c.id != command) continue;
    c.effect(page);
    return true;
  }
  return false;
}

}  // namespace rz::monitor
