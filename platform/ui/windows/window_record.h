#pragma once
// The state of one window. One record serves every kind; the fields of the
// controls are used by their kind only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/dialog_units.h"
#include "platform/ui/font.h"
#include "platform/ui/window.h"

namespace rz::ui::detail {

struct Column {
  std::u16string heading;
  int width = 0;
};

// A pen press on a list's scroll bar, kept until the pen comes up so that a
// drag moves the thumb and the release does not reach the rows.
enum class ScrollAxis : std::uint8_t { kVertical, kHorizontal };
enum class ScrollPart : std::uint8_t { kNone, kLineBack, kLineForward, kPageBack, kPageForward, kThumb };
struct ScrollPress {
  bool active = false;
  ScrollAxis axis = ScrollAxis::kVertical;
  ScrollPart part = ScrollPart::kNone;
  int grab = 0;  // thumb: pen position along the bar less the thumb's start
};

// One button of a command bar or of the shell's menu bar.
struct BarButton {
  std::u16string text;
  MenuHandle popup = 0;   // opened when tapped
  int command = 0;
  Rect rect;              // in the bar's client coordinates, set by layout
};

// Characters a user may type into an edit control unless its program sets a limit.
inline constexpr int kDefaultEditLimit = 30000;

struct WindowRecord {
  Hwnd handle = 0;
  WindowKind kind = WindowKind::kWindow;
  Hwnd parent = 0;
  Hwnd owner = 0;
  int id = 0;
  std::uint32_t style = 0;
  std::u16string text;
  Rect rect;  // screen coordinates (top-level) or parent client coordinates (child)
  bool visible = false;
  bool enabled = true;
  bool destroyed = false;
  bool redraw = true;
  MessageHandler handler;
  std::vector<Hwnd> children;  // in creation order (also the paint order)
  Module module = 0;
  FontDesc font;
  bool has_colors = false;
  Color text_color;
  Color back_color;

  // Dialogs.
  bool is_dialog = false;
  bool dialog_done = false;
  LResult dialog_result = 0;
  DialogBase base;
  bool done_button = false;  // handheld shell: "ok" in the title area sends command 1
  Hwnd last_active_popup = 0;

  // Static icon.
  IconHandle icon = 0;
  bool owns_icon = false;  // loaded from the template; freed with the control
  // Push button (pressed look while the pen is down on it).
  bool pressed = false;
  // List box, drop-down list, list view.
  std::vector<std::u16string> items;
  std::vector<std::uintptr_t> item_data;
  std::vector<Column> columns;
  std::vector<std::vector<std::u16string>> rows;
  int selection = -1;
  int top_row = 0;
  int scroll_x = 0;  // list box (style::kHScroll), list view: pixels scrolled sideways
  // List box: text width of the widest line; -1 until measured again after
  // its lines or font changed (every paint and tap asks for it).
  mutable int widest_line = -1;
  ScrollPress scroll_press;
  Hwnd drop_list = 0;  // drop-down list: its open list
  Hwnd combo = 0;      // open list: its drop-down list
  // Command bar, menu bar, pop-up menu.
  MenuHandle menu = 0;
  bool owns_menu = false;
  std::vector<BarButton> buttons;
  bool close_button = false;
  Hwnd open_popup = 0;   // bar: its open pop-up menu
  Hwnd bar = 0;          // pop-up menu: the bar it came from
  Hwnd command_target = 0;  // pop-up menu: where its kCommand goes
  int hot_item = -1;     // pop-up menu: item under the pen
  // Edit control (text in `text`, scrolled sideways by scroll_x pixels).
  int caret = 0;         // characters before the caret
  int limit = kDefaultEditLimit;
};

using RecordPtr = std::shared_ptr<WindowRecord>;

}  // namespace rz::ui::detail
