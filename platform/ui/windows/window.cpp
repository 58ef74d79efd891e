/*
 * Creates, destroys and changes windows by handle, keeping the record, the parent's child list,
 * the z-order and the directory in step. Calls look up a live record first and report failure for
 * a dead handle or a missing Session. Many send messages, and a handler may destroy the very
 * window being worked on, so the shared record is held and its destroyed flag checked where work
 * continues. Repaints are requested through the System, which ignores windows that are not shown.
 */
#include "platform/ui/window.h"

#include <algorithm>

#include "platform/ui/font.h"
#include "platform/ui/menu.h"
#include "platform/ui/resources.h"
#include "platform/ui/windows/edit_text.h"
#include "platform/ui/windows/system.h"

namespace rz::ui {
using detail::RecordPtr;
using detail::sys;
using detail::System;

namespace {
// Indexed by the value of WindowKind, so the order must match the enum; the assertion below checks
// only the count.
constexpr const char* kKindNames[] = {"window",   "dialog",   "static",     "icon",    "line",
                                      "button",   "listbox",  "combobox",   "listview", "commandbar",
                                      "menubar",  "popupmenu", "droplist", "edit"};
static_assert(std::size(kKindNames) == static_cast<std::size_t>(WindowKind::kEdit) + 1);

RecordPtr live(Hwnd h) {
  System* s = sys();
  return s ? s->get(h) : nullptr;
}

// Passes activation on when the foreground window goes: to its visible owner if there is one,
// otherwise to the topmost visible window. The window must already be out of the map and z-order,
// or it could be chosen again.
void focus_after_destroy(System& s, const detail::WindowRecord& gone) {
  if (s.foreground != gone.handle) return;
  s.foreground = 0;
  Hwnd next = 0;
  if (RecordPtr o = s.get(gone.owner); o && o->visible) next = o->handle;
  if (!next) next = s.topmost_shown();
  if (next) s.activate(next);
}
}  // namespace

const char* kind_name(WindowKind kind) { return kKindNames[static_cast<std::size_t>(kind)]; }

Hwnd create_window(const WindowParams& params) {
  System* s = sys();
  if (!s) return 0;
  RecordPtr parent = params.parent ? s->get(params.parent) : nullptr;
  if (params.parent && !parent) return 0;
  if (params.owner && !s->get(params.owner)) return 0;
  auto r = std::make_shared<detail::WindowRecord>();
  r->handle = s->new_handle();
  r->kind = params.kind;
  r->parent = params.parent;
  // A window with a parent keeps no owner, so the owned-window pass in destroy_window() concerns
  // top-level windows only.
  r->owner = params.parent ? 0 : params.owner;
  r->id = params.id;
  r->style = params.style;
  r->text = std::u16string(params.text);
  r->rect = params.rect;
  r->visible = (params.style & style::kVisible) != 0;
  r->enabled = (params.style & style::kDisabled) == 0;
  r->handler = params.handler;
  r->font = parent ? parent->font : dialog_font(u"MS Shell Dlg", 8);
  if (parent) r->module = parent->module;
  // Registration and linking come before kCreate so that the handler can already use the handle,
  // for example to add children.
  s->windows[r->handle] = r;
  s->directory.add(r->handle);
  if (parent) {
    parent->children.push_back(r->handle);
  } else {
    s->zorder.push_back(r->handle);
    s->publish_directory();
  }
  s->invalidate(*r);
  s->send(r->handle, msg::kCreate, 0, 0);
  // The kCreate handler may have destroyed the window; the local pointer still keeps the record
  // readable here.
  if (r->destroyed) return 0;
  return r->handle;
}

bool destroy_window(Hwnd h) {
  System* s = sys();
  RecordPtr r = s ? s->get(h) : nullptr;
  if (!r) return false;
  // Owned windows go first, as on the device.
  std::vector<Hwnd> owned;
  // Handles are collected first because destroying a window erases it from zorder, which would
  // upset this loop.
  for (Hwnd w : s->zorder) {
    if (RecordPtr o = s->get(w); o && o->owner == h) owned.push_back(w);
  }
  for (Hwnd w : owned) destroy_window(w);
  // A handler run for an owned window may have destroyed this one too, in which case its cleanup
  // is already done.
  if (r->destroyed) return true;
  s->invalidate(*r);
  // The window and its children are still live here, so the handler can read their text and state.
  s->send(h, msg::kDestroy, 0, 0);
  // A copy is needed because each child erases itself from r->children as it goes.
  std::vector<Hwnd> children = r->children;
  for (Hwnd c : children) destroy_window(c);
  if (r->open_popup) destroy_window(r->open_popup);
  if (r->drop_list) destroy_window(r->drop_list);
  s->timers.kill_all(h);
  std::erase_if(s->tray, [&](const detail::TrayIcon& t) { return t.owner == h; });
  s->send(h, msg::kNcDestroy, 0, 0);
  // Handlers called since the last check may have destroyed the window; going on would free its
  // menu and icon twice.
  if (r->destroyed) return true;
  s->invalidate(*r);
  // From here get() no longer finds the window, so messages sent to it are dropped.
  r->destroyed = true;
  if (r->owns_menu) destroy_menu(r->menu);
  if (r->owns_icon) destroy_icon(r->icon);
  if (RecordPtr p = s->get(r->parent)) std::erase(p->children, h);
  // Clears the links that a menu bar or combo box holds to this window when it was their open
  // pop-up or list.
  if (RecordPtr b = s->get(r->bar)) b->open_popup = 0;
  if (RecordPtr c = s->get(r->combo)) c->drop_list = 0;
  std::erase(s->zorder, h);
  s->windows.erase(h);
  s->directory.remove(h);
  if (!r->parent) s->publish_directory();
  if (s->capture == h) s->capture = 0;
  if (s->focus == h) s->focus = 0;
  // Runs last because activation sends messages, and their handlers should find the window fully
  // removed.
  focus_after_destroy(*s, *r);
  return true;
}

bool is_window(Hwnd h) { return live(h) != nullptr; }

MessageHandler set_handler(Hwnd h, MessageHandler handler) {
  RecordPtr r = live(h);
  if (!r) return {};
  // After the swap the parameter holds the former handler, which lets a caller chain to it or
  // restore it later.
  std::swap(r->handler, handler);
  return handler;
}

bool set_window_text(Hwnd h, std::u16string_view text) {
  RecordPtr r = live(h);
  if (!r) return false;
  // Unchanged text counts as success but causes no repaint.
  if (r->text == text) return true;
  if (r->kind == WindowKind::kEdit) {
    detail::replace_edit_text(*r, text);
  } else {
    r->text = std::u16string(text);
  }
  sys()->invalidate(*r);
  // The directory holds copies of top-level titles, so a search by title would use the old one
  // without this.
  if (!r->parent) sys()->publish_directory();
  return true;
}

std::u16string get_window_text(Hwnd h) {
  RecordPtr r = live(h);
  return r ? r->text : std::u16string();
}

bool show_window(Hwnd h, bool show) {
  RecordPtr r = live(h);
  if (!r) return false;
  if (r->visible == show) return true;
  System& s = *sys();
  // invalidate() skips hidden windows, so hiding must mark the area before the flag changes and
  // showing must do so after.
  if (!show) s.invalidate(*r);
  r->visible = show;
  if (show) s.invalidate(*r);
  s.send(h, msg::kShowWindow, show ? 1 : 0, 0);
  if (!show && s.foreground == h) {
    // Cleared first so that activate() does not send a deactivation message to the window just
    // hidden.
    s.foreground = 0;
    if (Hwnd next = s.topmost_shown()) s.activate(next);
  }
  return true;
}

bool is_visible(Hwnd h) {
  RecordPtr r = live(h);
  return r && r->visible;
}

bool enable_window(Hwnd h, bool enable) {
  RecordPtr r = live(h);
  if (!r) return false;
  if (r->enabled != enable) {
    r->enabled = enable;
    sys()->invalidate(*r);
  }
  return true;
}

bool is_enabled(Hwnd h) {
  RecordPtr r = live(h);
  return r && r->enabled;
}

std::optional<Rect> get_window_rect(Hwnd h) {
  RecordPtr r = live(h);
  if (!r) return std::nullopt;
  return sys()->screen_rect(*r);
}

std::optional<Rect> get_client_rect(Hwnd h) {
  RecordPtr r = live(h);
  if (!r) return std::nullopt;
  Rect c = sys()->client_area(*r);
  // The size is kept but the origin moves to 0, 0, since client coordinates start inside the
  // frame.
  return Rect{0, 0, c.width(), c.height()};
}

bool move_window(Hwnd h, const Rect& rect) {
  RecordPtr r = live(h);
  if (!r) return false;
  System& s = *sys();
  // Both the old and the new place are marked, so what was behind the window gets redrawn as well.
  s.invalidate(*r);
  bool resized = rect.width() != r->rect.width() || rect.height() != r->rect.height();
  r->rect = rect;
  s.invalidate(*r);
  // The position is passed as stored: relative to the parent's client area for a child, on the
  // screen for a top-level window.
  s.send(h, msg::kMove, 0, make_point_param(rect.left, rect.top));
  // Carries the size of the whole window, frame included, not that of the client area.
  if (resized) s.send(h, msg::kSize, 0, make_point_param(rect.width(), rect.height()));
  return true;
}

std::optional<Point> client_to_screen(Hwnd h, Point p) {
  RecordPtr r = live(h);
  if (!r) return std::nullopt;
  Rect c = sys()->client_rect_screen(*r);
  return Point{p.x + c.left, p.y + c.top};
}

Hwnd get_parent(Hwnd h) {
  RecordPtr r = live(h);
  return r ? r->parent : 0;
}

Hwnd get_owner(Hwnd h) {
  RecordPtr r = live(h);
  return r ? r->owner : 0;
}

int get_control_id(Hwnd h) {
  RecordPtr r = live(h);
  // A result of 0 may mean either a dead handle or a control whose id is 0.
  return r ? r->id : 0;
}

std::optional<WindowKind> get_kind(Hwnd h) {
  RecordPtr r = live(h);
  if (!r) return std::nullopt;
  return r->kind;
}

Hwnd get_item(Hwnd parent, int id) {
  RecordPtr r = live(parent);
  if (!r) return 0;
  // Searches direct children only; when ids repeat, the child created first wins.
  for (Hwnd c : r->children) {
    if (RecordPtr cr = sys()->get(c); cr && cr->id == id) return c;
  }
  return 0;
}

bool invalidate(Hwnd h) {
  RecordPtr r = live(h);
  if (!r) return false;
  // With redraw off the call still succeeds but marks nothing. Other functions here, such as
  // move_window(), go straight to the System and ignore this flag.
  if (r->redraw) sys()->invalidate(*r);
  return true;
}

bool set_redraw(Hwnd h, bool on) {
  RecordPtr r = live(h);
  if (!r) return false;
  r->redraw = on;
  // Repaints the whole window to make up for requests skipped while redraw was off.
  if (on) sys()->invalidate(*r);
  return true;
}

}  // namespace rz::ui
