#pragma once
// The handheld shell library ("aygshell.dll" in the device's \Windows
// folder): the structures and entry point types a program uses after
// binding the library by name (platform/loader/loader.h).
//
//   SHInitDialog     full-screen dialog set-up; with kDoneButton the title
//                    row shows "ok", which sends command 1
//   SHCreateMenuBar  a menu bar at the bottom of the screen, built from the
//                    program's menu-bar record (a data resource) and menu;
//                    the bar answers kGetMenu with its menu
//   SHDoneButton     shows (1) or hides (0) the Done button

#include <cstdint>

#include "platform/ui/types.h"

namespace rz::shell {

using rz::ui::Hwnd;
using rz::ui::Module;

inline constexpr std::uint32_t kInitFlagsValid = 0x1;  // ShellDialogInit::mask

inline constexpr std::uint32_t kDoneButton = 0x1;
inline constexpr std::uint32_t kSizeFullScreen = 0x4;
inline constexpr std::uint32_t kInputPanelDown = 0x8;

struct ShellDialogInit {
  std::uint32_t mask = kInitFlagsValid;
  Hwnd dialog = 0;
  std::uint32_t flags = 0;
};

struct ShellMenuBarInfo {
  std::uint32_t size = sizeof(ShellMenuBarInfo);
  Hwnd parent = 0;
  std::uint32_t flags = 0;
  int resource_id = 0;    // the menu-bar record, a data resource of module
  Module module = 0;
  Hwnd menu_bar = 0;      // out
};

// Sent to the menu bar: returns its menu (a MenuHandle) as the result.
inline constexpr std::uint32_t kGetMenu = 1426;

using InitDialogFn = int (*)(ShellDialogInit*);
using CreateMenuBarFn = int (*)(ShellMenuBarInfo*);
using DoneButtonFn = int (*)(Hwnd dialog, std::uint32_t state);

}  // namespace rz::shell

extern "C" {
int SHInitDialog(rz::shell::ShellDialogInit* info);
int SHCreateMenuBar(rz::shell::ShellMenuBarInfo* info);
int SHDoneButton(rz::ui::Hwnd dialog, std::uint32_t state);
}
