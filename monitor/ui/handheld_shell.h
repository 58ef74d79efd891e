#pragma once
// The optional handheld shell library, bound by name at start-up. It counts
// as present only while its library is held, and it is held only when all
// three entry points were found ("SHDoneButton" is part of that test and
// never called).

#include "platform/loader/loader.h"
#include "platform/shell/shell.h"

namespace rz::monitor {

struct HandheldShell {
  rz::loader::Module library = nullptr;
  rz::shell::InitDialogFn init_dialog = nullptr;
  rz::shell::CreateMenuBarFn create_menu_bar = nullptr;
  rz::shell::DoneButtonFn done_button = nullptr;

  bool present() const { return library != nullptr; }
};

inline constexpr char16_t kShellLibrary[] = u"aygshell.dll";

// The process's one binding (empty until bind_handheld_shell()).
const HandheldShell& handheld_shell();
// Loads the library and looks the entry points up; an incomplete library
// is released again and the binding left empty. Returns present().
bool bind_handheld_shell();
// Releases the library; the binding is empty afterwards.
void release_handheld_shell();

}  // namespace rz::monitor
