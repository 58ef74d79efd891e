/*
 * Keeps one process-wide table of entry points into the shell library. Binding drops any earlier
 * binding first and sets the library handle last, so present() turns true only once all lookups
 * have succeeded. Releasing also clears the pointers, which must not outlive the library.
 */
#include "monitor/ui/handheld_shell.h"

namespace rz::monitor {
namespace {

HandheldShell& shell() {
  static HandheldShell s;
  return s;
}

template <class Fn>
Fn entry(rz::loader::Module m, const char* name) {
  return reinterpret_cast<Fn>(rz::loader::get_proc(m, name));
}

}  // namespace

const HandheldShell& handheld_shell() { return shell(); }

bool bind_handheld_shell() {
  release_handheld_shell();
  HandheldShell& s = shell();
  rz::loader::Module m = rz::loader::load_library(kShellLibrary);
  if (!m) return false;
  s.init_dialog = entry<rz::shell::InitDialogFn>(m, "SHInitDialog");
  s.create_menu_bar = entry<rz::shell::CreateMenuBarFn>(m, "SHCreateMenuBar");
  s.done_button = entry<rz::shell::DoneButtonFn>(m, "SHDoneButton");
  if (!s.init_dialog || !s.create_menu_bar || !s.done_button) {
    // s.library is not set yet, so release_handheld_shell() could not free this handle.
    rz::loader::free_library(m);
    s = HandheldShell{};
    return false;
  }
  s.library = m;
  return true;
}

void release_handheld_shell() {
  HandheldShell& s = shell();
  if (s.library) rz::loader::free_library(s.library);
  s = HandheldShell{};
}

}  // namespace rz::monitor
