#pragma once
// Window messages. The numbers are the device's: programs, stored files and
// other processes rely on them (a setup library posts 0x12 to close the
// monitor). Any other number, such as a program's private 1525 or 1924, is
// carried through the queue untouched.

#include <cstdint>

#include "platform/ui/types.h"

namespace rz::ui {

struct Message {
  Hwnd hwnd = 0;
  std::uint32_t msg = 0;
  WParam wparam = 0;
  LParam lparam = 0;
  std::uint32_t time = 0;  // platform tick when it was queued
};

namespace msg {
inline constexpr std::uint32_t kCreate = 0x0001;
inline constexpr std::uint32_t kDestroy = 0x0002;   // the window is going away (children still exist)
inline constexpr std::uint32_t kMove = 0x0003;
inline constexpr std::uint32_t kSize = 0x0005;
inline constexpr std::uint32_t kActivate = 0x0006;  // wParam low word: 0 inactive, 1 active, 2 by click
inline constexpr std::uint32_t kSetFocus = 0x0007;  // wParam = the window that lost the focus
inline constexpr std::uint32_t kKillFocus = 0x0008; // wParam = the window that gets the focus
inline constexpr std::uint32_t kClose = 0x0010;     // default: destroy (dialogs: command 2)
inline constexpr std::uint32_t kQuit = 0x0012;      // get_message() returns false; wParam = exit code
inline constexpr std::uint32_t kEraseBackground = 0x0014;  // wParam = Painter*; return 1 when erased
inline constexpr std::uint32_t kShowWindow = 0x0018;
inline constexpr std::uint32_t kNotify = 0x004E;    // wParam = control id, lParam = const NotifyInfo*
inline constexpr std::uint32_t kNcDestroy = 0x0082;
inline constexpr std::uint32_t kKeyDown = 0x0100;   // wParam = key code (key::)
inline constexpr std::uint32_t kChar = 0x0102;      // wParam = the character (UTF-16 unit); 8 = backspace
inline constexpr std::uint32_t kInitDialog = 0x0110;  // lParam = the init value of run_modal_dialog
inline constexpr std::uint32_t kCommand = 0x0111;   // wParam = id | notification << 16, lParam = control
inline constexpr std::uint32_t kSysCommand = 0x0112;
inline constexpr std::uint32_t kTimer = 0x0113;     // wParam = timer id
inline constexpr std::uint32_t kMouseMove = 0x0200;    // wParam = button flags, lParam = client point
inline constexpr std::uint32_t kLButtonDown = 0x0201;
inline constexpr std::uint32_t kLButtonUp = 0x0202;
inline constexpr std::uint32_t kLButtonDblClk = 0x0203;
inline constexpr std::uint32_t kUser = 0x0400;      // first private message number of a program
}  // namespace msg

// wParam of mouse messages.
inline constexpr WParam kLeftButtonFlag = 0x0001;

namespace key {
inline constexpr WParam kBack = 0x08;   // as a character (kChar)
inline constexpr WParam kTab = 0x09;    // as a character (kChar)
inline constexpr WParam kReturn = 0x0D;
inline constexpr WParam kEscape = 0x1B;
inline constexpr WParam kEnd = 0x23;
inline constexpr WParam kHome = 0x24;
inline constexpr WParam kLeft = 0x25;
inline constexpr WParam kRight = 0x27;
inline constexpr WParam kDelete = 0x2E;
}  // namespace key

// kSysCommand wParam.
inline constexpr WParam kScClose = 0xF060;

// Command ids the dialogs of the device use for their default buttons.
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;

// Notification codes carried in the high word of kCommand's wParam.
namespace notify {
inline constexpr std::uint16_t kClicked = 0;         // push button, static with kStyleNotify
inline constexpr std::uint16_t kSelChange = 1;       // list box, drop-down list
inline constexpr std::uint16_t kDoubleClicked = 2;   // list box
inline constexpr std::uint16_t kEditChange = 0x0300; // edit control: the user changed its text
}  // namespace notify

// kNotify codes (NotifyInfo::code) of the list view.
namespace notify {
inline constexpr int kClick = -2;
inline constexpr int kDblClick = -3;
}  // namespace notify

// What a list view hands its parent with kNotify; valid during the send only.
struct NotifyInfo {
  Hwnd from = 0;
  int id = 0;
  int code = 0;
  int row = -1;     // the row tapped, -1 outside any row
  int column = -1;
};

}  // namespace rz::ui
