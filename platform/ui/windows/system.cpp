/*
 * Implements the shared window state: handle lookup, geometry, visibility, z-order, activation and
 * message dispatch. Geometry and visibility follow parent links up to a top-level window, while
 * painting requests gather in one dirty rectangle. Messages go to a window's own handler first and
 * to the default handling for its kind when the handler gives no result. Changes to the z-order
 * must be published to the directory, which keeps its own locked copy.
 */
#include "platform/ui/windows/system.h"

#include <unistd.h>

#include <algorithm>

#include "platform/ui/windows/backend.h"
#include "platform/ui/windows/theme.h"

namespace rz::ui::detail {
namespace {
System* g_system = nullptr;
}  // namespace

System* sys() { return g_system; }
void set_sys(System* s) { g_system = s; }

void Directory::add(Hwnd h) {
  std::lock_guard<std::mutex> lock(mu_);
  live_.push_back(h);
}

void Directory::remove(Hwnd h) {
  std::lock_guard<std::mutex> lock(mu_);
  std::erase(live_, h);
}

bool Directory::contains(Hwnd h) {
  std::lock_guard<std::mutex> lock(mu_);
  return std::find(live_.begin(), live_.end(), h) != live_.end();
}

void Directory::set_top_levels(std::vector<Entry> topmost_first) {
  std::lock_guard<std::mutex> lock(mu_);
  top_ = std::move(topmost_first);
}

std::vector<Hwnd> Directory::find(std::u16string_view title) {
  std::lock_guard<std::mutex> lock(mu_);
  std::vector<Hwnd> out;
  for (const Entry& e : top_) {
    if (e.title == title) out.push_back(e.h);
  }
  return out;
}

System::System() : ui_thread(std::this_thread::get_id()), pid(::getpid()) {}
System::~System() = default;

RecordPtr System::get(Hwnd h) const {
  auto it = windows.find(h);
  // A record marked destroyed counts as gone even while it is still in the map.
  if (it == windows.end() || it->second->destroyed) return nullptr;
  return it->second;
}

Hwnd System::new_handle() {
  std::uint32_t serial = next_serial++;
  // The process id fills the upper 32 bits and the serial, times four, the lower part. Process 5
  // with serial 3 gives 0x50000000C.
  return (static_cast<Hwnd>(static_cast<std::uint32_t>(pid)) << 32) | (static_cast<Hwnd>(serial) << 2);
}

Rect System::client_area(const WindowRecord& r) const {
  Rect c{0, 0, r.rect.width(), r.rect.height()};
  // Only top-level windows have frame parts taken off; a child's client area is its whole
  // rectangle.
  if (r.parent) return c;
  bool border = r.is_dialog || (r.style & style::kBorder);
  if (border) c = {theme::kBorder, theme::kBorder, c.right - theme::kBorder, c.bottom - theme::kBorder};
  // A 100 by 80 dialog with a caption starts as {1, 1, 99, 79}; the caption moves top to 19,
  // leaving 98 by 60.
  if ((r.style & style::kCaption) || r.done_button) c.top += theme::kCaptionHeight;
  // A window lower than its frame gets an empty client area, not a negative height.
  if (c.bottom < c.top) c.bottom = c.top;
  return c;
}

Rect System::screen_rect(const WindowRecord& r) const {
  if (!r.parent) return r.rect;
  RecordPtr p = get(r.parent);
  if (!p) return r.rect;
  // This calls back into screen_rect() for the parent, so the origins of all ancestors add up.
  Rect pc = client_rect_screen(*p);
  return r.rect.offset(pc.left, pc.top);
}

Rect System::client_rect_screen(const WindowRecord& r) const {
  Rect s = screen_rect(r);
  Rect c = client_area(r);
  return c.offset(s.left, s.top);
}

bool System::shown(const WindowRecord& r) const {
  const WindowRecord* cur = &r;
  while (cur) {
    if (!cur->visible || cur->destroyed) return false;
    if (!cur->parent) return true;
    auto it = windows.find(cur->parent);
    cur = it == windows.end() ? nullptr : it->second.get();
  }
  // Reached when a parent is no longer in the map; such an orphan counts as hidden.
  return false;
}

Hwnd System::root(Hwnd h) const {
  RecordPtr r = get(h);
  while (r && r->parent) {
    RecordPtr p = get(r->parent);
    if (!p) break;
    r = p;
  }
  return r ? r->handle : 0;
}

// A live window counts as its own descendant.
bool System::is_descendant(Hwnd h, Hwnd ancestor) const {
  RecordPtr r = get(h);
  while (r) {
    if (r->handle == ancestor) return true;
    r = r->parent ? get(r->parent) : nullptr;
  }
  return false;
}

void System::publish_directory() {
  std::vector<Directory::Entry> top;
  // zorder is stored bottom first, so walking it backwards gives the topmost-first order the
  // directory expects.
  for (auto it = zorder.rbegin(); it != zorder.rend(); ++it) {
    if (RecordPtr r = get(*it); r && !is_internal_kind(r->kind)) top.push_back({r->handle, r->text});
  }
  directory.set_top_levels(std::move(top));
}

void System::invalidate(const WindowRecord& r) {
  if (!shown(r)) return;
  invalidate_screen(screen_rect(r));
}

void System::invalidate_screen(const Rect& r) {
  Rect clipped = r.intersect(Rect{0, 0, screen.width, screen.height});
  // The dirty area is a single rectangle, so two distant changes also cover everything between
  // them.
  dirty = dirty.unite(clipped);
}

void System::raise(Hwnd h) {
  auto it = std::find(zorder.begin(), zorder.end(), h);
  if (it == zorder.end()) return;
  zorder.erase(it);
  // Raising A in {A, pop-up, B} first gives {pop-up, B, A}; the stable partition below then gives
  // {B, A, pop-up}, keeping the order within each group.
  zorder.push_back(h);
  // Pop-ups stay above everything while they are open.
  std::stable_partition(zorder.begin(), zorder.end(), [&](Hwnd w) {
    RecordPtr r = get(w);
    return !(r && (r->kind == WindowKind::kPopupMenu || r->kind == WindowKind::kDropList));
  });
  if (RecordPtr r = get(h)) invalidate(*r);
  publish_directory();
}

void System::activate(Hwnd h) {
  if (h == foreground) return;
  Hwnd old = foreground;
  // The new foreground is stored before any message goes out, so both handlers already see it. The
  // old window hears of the change first.
  foreground = h;
  if (RecordPtr o = get(old)) {
    send(old, msg::kActivate, 0, static_cast<LParam>(h));
    invalidate(*o);
  }
  // Looked up only now because the old window's handler may have destroyed the new one.
  if (RecordPtr n = get(h)) {
    send(h, msg::kActivate, 1, static_cast<LParam>(old));
    invalidate(*n);
    // The owner remembers its newest active pop-up for set_foreground().
    if (n->owner) {
      if (RecordPtr ow = get(n->owner)) ow->last_active_popup = h;
    }
  }
}

Hwnd System::topmost_shown() const {
  for (auto it = zorder.rbegin(); it != zorder.rend(); ++it) {
    RecordPtr r = get(*it);
    if (r && r->visible) return r->handle;
  }
  return 0;
}

LResult System::send(Hwnd h, std::uint32_t msg, WParam w, LParam l) {
  RecordPtr r = get(h);
  if (!r) return 0;
  Message m{h, msg, w, l, 0};
  return dispatch(r, m);
}

LResult System::dispatch(const RecordPtr& r, const Message& m) {
  // The record stays alive through the call even if the handler destroys
  // the window; nothing below may assume it is still live.
  RecordPtr keep = r;
  if (keep->handler) {
    MessageHandler h = keep->handler;  // a handler may replace itself
    // An empty result means the handler passed on the message, which then reaches the default
    // handling.
    if (std::optional<LResult> res = h(m)) return *res;
  }
  if (keep->destroyed) return 0;
  return default_handling(*this, keep, m).value_or(0);
}

}  // namespace rz::ui::detail
