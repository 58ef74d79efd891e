// The built-in behaviour of each window kind: what happens to a message the
// program's handler left alone.

#include <algorithm>

#include "platform/ui/message_queue.h"
#include "platform/ui/windows/edit_input.h"
#include "platform/ui/windows/layout.h"
#include "platform/ui/windows/popups.h"
#include "platform/ui/windows/scroll_bars.h"
#include "platform/ui/windows/system.h"

namespace rz::ui::detail {
namespace {

// The id is cut to 16 bits to share the parameter with the code: an id of 0x10005 reaches the
// handler as 5.
WParam command_param(int id, std::uint16_t code) { return make_long(static_cast<std::uint16_t>(id), code); }

// The control's handle travels in the second parameter. The dialog's own OK and cancel commands
// carry 0 there, which lets a handler tell the two apart. The parent's handler runs before this
// returns.
void notify_parent(System& s, const WindowRecord& r, std::uint16_t code) {
  s.send(r.parent, msg::kCommand, command_param(r.id, code), static_cast<LParam>(r.handle));
}

// Closing takes two steps: the system command is sent on as kClose, which the program's handler
// sees first, and the window is destroyed only if that message comes back here.
std::optional<LResult> plain_window(System& s, const RecordPtr& r, const Message& m) {
  if (m.msg == msg::kClose) {
    destroy_window(r->handle);
    return 0;
  }
  if (m.msg == msg::kSysCommand && m.wparam == kScClose) {
    s.send(r->handle, msg::kClose, 0, 0);
    return 0;
  }
  return std::nullopt;
}

// Nothing here destroys the dialog. A close request becomes kClose, then the kIdCancel command,
// and it is up to the handler to end the dialog.
std::optional<LResult> dialog(System& s, const RecordPtr& r, const Message& m) {
  switch (m.msg) {
    case msg::kClose:
      // As on the device: closing a dialog is its cancel command.
      s.send(r->handle, msg::kCommand, command_param(kIdCancel, 0), 0);
      return 0;
    case msg::kKeyDown:
      if (m.wparam == key::kReturn) s.send(r->handle, msg::kCommand, command_param(kIdOk, 0), 0);
      if (m.wparam == key::kEscape) s.send(r->handle, msg::kCommand, command_param(kIdCancel, 0), 0);
      return 0;
    case msg::kSysCommand:
      if (m.wparam == kScClose) s.send(r->handle, msg::kClose, 0, 0);
      return 0;
    // A dialog that holds the focus itself is excluded, since sending the character to it would
    // lead straight back to this case without end.
    case msg::kChar:
      // A character posted to the dialog itself goes to its focused control.
      if (RecordPtr f = s.get(s.focus); f && f->handle != r->handle && s.is_descendant(f->handle, r->handle) && s.shown(*f)) {
        s.send(f->handle, msg::kChar, m.wparam, m.lparam);
      }
      return 0;
    default:
      return std::nullopt;
  }
}

// A click needs a press and a release inside the button. The release arrives even when the pen has
// slid off, because route_pen sends it to the captured window, so the position is checked: on a
// button 60 wide, x = 59 clicks and x = 60 only lets go.
std::optional<LResult> button(System& s, const RecordPtr& r, const Message& m) {
  if (m.msg == msg::kLButtonDown || m.msg == msg::kLButtonDblClk) {
    r->pressed = true;
    s.invalidate(*r);
  } else if (m.msg == msg::kLButtonUp && r->pressed) {
    // Cleared before the parent is told, so a handler that opens a modal dialog does not leave the
    // button drawn as pressed.
    r->pressed = false;
    s.invalidate(*r);
    Point p = point_from_param(m.lparam);
    if (p.x >= 0 && p.y >= 0 && p.x < r->rect.width() && p.y < r->rect.height()) notify_parent(s, *r, notify::kClicked);
  }
  return std::nullopt;
}

std::optional<LResult> static_text(System& s, const RecordPtr& r, const Message& m) {
  if (m.msg == msg::kLButtonUp && (r->style & style::kNotify)) notify_parent(s, *r, notify::kClicked);
  return std::nullopt;
}

// The scroll bar gets the message first; what it takes must not select a row. A tap that hits no
// row keeps the old selection, unlike in list_view.
std::optional<LResult> list_box(System& s, const RecordPtr& r, const Message& m) {
  if (scroll_pen(s, *r, m)) return std::nullopt;
  if (m.msg != msg::kLButtonDown && m.msg != msg::kLButtonDblClk) return std::nullopt;
  Point p = point_from_param(m.lparam);
  int row = row_at(*r, p);
  if (row >= 0 && row != r->selection) {
    r->selection = row;
    s.invalidate(*r);
    if (r->style & style::kNotify) notify_parent(s, *r, notify::kSelChange);
  }
  // A double tap on the selected row reports just the double click. If it lands on another row,
  // the selection change is reported first.
  if (row >= 0 && m.msg == msg::kLButtonDblClk && (r->style & style::kNotify)) notify_parent(s, *r, notify::kDoubleClicked);
  return std::nullopt;
}

std::optional<LResult> combo_box(System& s, const RecordPtr& r, const Message& m) {
  if (m.msg != msg::kLButtonDown) return std::nullopt;
  if (r->drop_list) {
    close_popups(s);
  } else {
    open_drop_list(s, r);
  }
  return std::nullopt;
}

// The row is chosen on release rather than on press, so the pen can slide to another row before it
// is lifted.
std::optional<LResult> drop_list(System& s, const RecordPtr& r, const Message& m) {
  if (scroll_pen(s, *r, m) || m.msg != msg::kLButtonUp) return std::nullopt;
  Point p = point_from_param(m.lparam);
  int row = row_at(*r, p);
  if (row >= 0) choose_drop_row(s, r, row);
  return std::nullopt;
}

// A tap beside the rows stores the negative row as the selection, which clears it, and the parent
// is still notified with that row.
std::optional<LResult> list_view(System& s, const RecordPtr& r, const Message& m) {
  if (scroll_pen(s, *r, m)) return std::nullopt;
  if (m.msg != msg::kLButtonDown && m.msg != msg::kLButtonDblClk) return std::nullopt;
  Point p = point_from_param(m.lparam);
  int row = row_at(*r, p);
  if (row != r->selection) {
    r->selection = row;
    s.invalidate(*r);
  }
  // This lives on the stack and its address is passed on. That works because send returns after
  // the handler has run; a posted message would find it gone, and a handler must not keep the
  // pointer.
  NotifyInfo info{r->handle, r->id, m.msg == msg::kLButtonDblClk ? notify::kDblClick : notify::kClick, row, 0};
  s.send(r->parent, msg::kNotify, static_cast<WParam>(r->id), reinterpret_cast<LParam>(&info));
  return std::nullopt;
}

std::optional<LResult> bar(System& s, const RecordPtr& r, const Message& m) {
  if (m.msg != msg::kLButtonDown) return std::nullopt;
  Point p = point_from_param(m.lparam);
  if (bar_close_rect(*r).contains(p)) {
    close_popups(s);
    // Posted rather than sent, so that the bar has finished with this tap before its parent starts
    // to close.
    post_message(r->parent, msg::kClose, 0, 0);
    return std::nullopt;
  }
  for (std::size_t i = 0; i < r->buttons.size(); ++i) {
    if (!r->buttons[i].rect.contains(p)) continue;
    bool was_open = false;
    if (RecordPtr open = s.get(r->open_popup)) was_open = open->menu == r->buttons[i].popup;
    if (was_open) {
      close_popups(s);
    } else if (r->buttons[i].popup) {
      open_bar_popup(s, r, static_cast<int>(i));
    } else if (r->buttons[i].command) {
      // A menu bar is a top-level window and reports to its owner; a command bar is a child and
      // reports to its parent.
      Hwnd target = r->kind == WindowKind::kMenuBar ? r->owner : r->parent;
      post_message(target, msg::kCommand, command_param(r->buttons[i].command, 0), 0);
    }
  }
  return std::nullopt;
}

// Moving or pressing only marks the item under the pen, with -1 for none, and repaints when the
// mark changes. The release makes the choice, testing the boxes afresh instead of relying on
// hot_item.
std::optional<LResult> popup_menu(System& s, const RecordPtr& r, const Message& m) {
  Point p = point_from_param(m.lparam);
  if (m.msg == msg::kMouseMove || m.msg == msg::kLButtonDown) {
    int hot = -1;
    for (const PopupItemBox& b : popup_layout(*r)) {
      if (b.rect.contains(p)) hot = b.index;
    }
    if (hot != r->hot_item) {
      r->hot_item = hot;
      s.invalidate(*r);
    }
  } else if (m.msg == msg::kLButtonUp) {
    for (const PopupItemBox& b : popup_layout(*r)) {
      if (b.rect.contains(p)) {
        choose_popup_item(s, r, b.index);
        break;
      }
    }
  }
  return std::nullopt;
}

}  // namespace

// An empty result means the message got no answer here, even where a control has already acted on
// it, as button does.
std::optional<LResult> default_handling(System& s, const RecordPtr& r, const Message& m) {
  switch (r->kind) {
    case WindowKind::kWindow: return plain_window(s, r, m);
    case WindowKind::kDialog: return dialog(s, r, m);
    case WindowKind::kButton: return button(s, r, m);
    case WindowKind::kStatic: return static_text(s, r, m);
    case WindowKind::kListBox: return list_box(s, r, m);
    case WindowKind::kComboBox: return combo_box(s, r, m);
    case WindowKind::kDropList: return drop_list(s, r, m);
    case WindowKind::kListView: return list_view(s, r, m);
    case WindowKind::kCommandBar:
    case WindowKind::kMenuBar: return bar(s, r, m);
    case WindowKind::kPopupMenu: return popup_menu(s, r, m);
    case WindowKind::kEdit: return edit_handling(s, r, m);
    case WindowKind::kIcon:
    case WindowKind::kLine: return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace rz::ui::detail
