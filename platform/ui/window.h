#pragma once
// Windows: creation, destruction, text, visibility, geometry, family.
//
// Every window has a handler (its message map, see message_map.h). A handler
// returns a value when it handled a message and std::nullopt to leave the
// message to the default handling of the window's kind: a plain window
// destroys itself on kClose, a push button reports a tap as kCommand to its
// parent, a dialog turns Enter into command 1, and so on. Controls keep their
// built-in behaviour when a program sets a handler on them (the handler sees
// each message first).
//
// All calls are made on the UI thread (the thread that created the Session),
// except post_message(), which any thread may call.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/messages.h"
#include "platform/ui/types.h"

namespace rz::ui {

using MessageHandler = std::function<std::optional<LResult>(const Message&)>;

// What a window is; automation reports it by name (kind_name()).
enum class WindowKind : std::uint8_t {
  kWindow,      // a plain window of a program (hidden main window, timer window)
  kDialog,      // a dialog built from a template
  kStatic,      // static text
  kIcon,        // static icon
  kLine,        // one-unit horizontal line
  kButton,      // push button
  kListBox,
  kComboBox,    // drop-down list
  kListView,    // report-style list view
  kCommandBar,
  kMenuBar,     // the handheld shell's menu bar at the bottom of the screen
  kPopupMenu,   // an open pop-up menu
  kDropList,    // the open list of a drop-down list
  kEdit,        // single-line entry field (edit_control.h)
};
const char* kind_name(WindowKind kind);

// Style bits. The frame bits apply to top-level windows and dialogs, the
// control bits to the controls that name them.
namespace style {
inline constexpr std::uint32_t kVisible = 1u << 0;
inline constexpr std::uint32_t kCaption = 1u << 1;    // title bar with the text
inline constexpr std::uint32_t kSysMenu = 1u << 2;    // close button in the title bar
inline constexpr std::uint32_t kBorder = 1u << 3;
inline constexpr std::uint32_t kDisabled = 1u << 4;
inline constexpr std::uint32_t kNotify = 1u << 8;     // static: report taps; list box: selection
inline constexpr std::uint32_t kSort = 1u << 9;       // list box, drop-down list: keep items sorted
inline constexpr std::uint32_t kVScroll = 1u << 10;
inline constexpr std::uint32_t kHScroll = 1u << 11;
inline constexpr std::uint32_t kCenter = 1u << 12;    // dialog: centre in the work area
inline constexpr std::uint32_t kDefault = 1u << 13;   // push button: the default button
inline constexpr std::uint32_t kNoIntegralHeight = 1u << 14;
inline constexpr std::uint32_t kPassword = 1u << 15;  // edit: shows one '*' per character
inline constexpr std::uint32_t kReadOnly = 1u << 16;  // edit: the user cannot change the text
}  // namespace style

struct WindowParams {
  WindowKind kind = WindowKind::kWindow;
  std::u16string_view text;
  std::uint32_t style = 0;
  Rect rect;           // screen coordinates for a top-level window, parent client ones for a child
  Hwnd parent = 0;     // a child window when not 0
  Hwnd owner = 0;      // a top-level window owned by another (destroyed with it)
  int id = 0;          // control id (children)
  MessageHandler handler;
};

// Creates the window and sends it kCreate. 0 when there is no session, the
// parent or owner is not a window, or the handler destroyed it in kCreate.
Hwnd create_window(const WindowParams& params);
// Destroys owned windows, then sends kDestroy, destroys the children, stops
// the window's timers and sends kNcDestroy. false when h is not a window.
bool destroy_window(Hwnd h);
bool is_window(Hwnd h);

// Replaces the handler; returns the previous one (to chain to it).
MessageHandler set_handler(Hwnd h, MessageHandler handler);

bool set_window_text(Hwnd h, std::u16string_view text);
std::u16string get_window_text(Hwnd h);

bool show_window(Hwnd h, bool show);
bool is_visible(Hwnd h);  // the window's own flag (not its parent's)
bool enable_window(Hwnd h, bool enable);
bool is_enabled(Hwnd h);

// Window rectangle in screen coordinates.
std::optional<Rect> get_window_rect(Hwnd h);
// Client area in the window's own coordinates (left and top are 0).
std::optional<Rect> get_client_rect(Hwnd h);
// Moves and sizes; r is in screen coordinates for top-level windows and in
// parent client coordinates for children.
bool move_window(Hwnd h, const Rect& r);
std::optional<Point> client_to_screen(Hwnd h, Point p);

Hwnd get_parent(Hwnd h);
Hwnd get_owner(Hwnd h);
int get_control_id(Hwnd h);
std::optional<WindowKind> get_kind(Hwnd h);
// The child with the control id (direct children only); 0 when none.
Hwnd get_item(Hwnd parent, int id);

// Marks the window for repainting; update_window() repaints at once.
bool invalidate(Hwnd h);
bool update_window(Hwnd h);
// While off, changes to a control do not repaint it (list views refilled
// row by row); turning it on repaints.
bool set_redraw(Hwnd h, bool on);

}  // namespace rz::ui
