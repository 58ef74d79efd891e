#pragma once
// The window system of the process while a Session exists: windows, z-order,
// queue, timers, screen, input state, notification icons and the display
// backend. Only the UI thread touches it, except `queue` and `directory`,
// which lock themselves.

#include <sys/types.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/ui/bitmap.h"
#include "platform/ui/session.h"
#include "platform/ui/windows/queue.h"
#include "platform/ui/windows/service.h"
#include "platform/ui/windows/timers.h"
#include "platform/ui/windows/window_record.h"

namespace rz::ui::detail {

class Backend;

struct TrayIcon {
  Hwnd owner = 0;
  std::uint32_t id = 0;
  std::uint32_t callback = 0;
  IconHandle icon = 0;
  std::u16string tip;
};

// What the endpoint's thread may read without the UI thread: which handles
// live, and the top-level windows' titles in z-order.
class Directory {
 public:
  struct Entry {
    Hwnd h;
    std::u16string title;
  };
  void add(Hwnd h);
  void remove(Hwnd h);
  bool contains(Hwnd h);
  void set_top_levels(std::vector<Entry> topmost_first);
  std::vector<Hwnd> find(std::u16string_view title);

 private:
  std::mutex mu_;
  std::vector<Hwnd> live_;
  std::vector<Entry> top_;
};

struct System {
  System();
  ~System();

  // Windows.
  RecordPtr get(Hwnd h) const;  // nullptr when not a live window
  Hwnd new_handle();
  Rect screen_rect(const WindowRecord& r) const;  // the window's rectangle on the screen
  Rect client_rect_screen(const WindowRecord& r) const;
  Rect client_area(const WindowRecord& r) const;  // client area in window coordinates
  bool shown(const WindowRecord& r) const;        // visible with all its ancestors
  Hwnd root(Hwnd h) const;                        // the top-level window of h
  bool is_descendant(Hwnd h, Hwnd ancestor) const;
  void publish_directory();

  // Painting.
  void invalidate(const WindowRecord& r);
  void invalidate_screen(const Rect& r);

  // Z-order and activation.
  void raise(Hwnd h);
  void activate(Hwnd h);
  Hwnd topmost_shown() const;

  // Dispatch.
  LResult send(Hwnd h, std::uint32_t msg, WParam w, LParam l);
  LResult dispatch(const RecordPtr& r, const Message& m);

  std::unordered_map<Hwnd, RecordPtr> windows;
  std::vector<Hwnd> zorder;  // top-level windows, bottom first
  Queue queue;
  Timers timers;
  Directory directory;
  std::vector<TrayIcon> tray;
  Hwnd foreground = 0;
  Hwnd focus = 0;  // the window typed characters go to (focus.h)
  Size screen{240, 320};
  Bitmap framebuffer;
  Rect dirty;
  std::unique_ptr<Backend> backend;
  std::unique_ptr<Service> endpoint;
  BackendKind backend_kind = BackendKind::kHeadless;
  std::thread::id ui_thread;
  pid_t pid = 0;
  std::uint32_t next_serial = 1;
  int modal_depth = 0;

  // Input.
  Hwnd capture = 0;
  Hwnd last_down_target = 0;
  std::uint32_t last_down_time = 0;
  Point last_down_point;
};

// Transient windows of the window system itself, never found by title.
inline bool is_internal_kind(WindowKind k) {
  return k == WindowKind::kPopupMenu || k == WindowKind::kDropList || k == WindowKind::kMenuBar;
}

// The system of the current Session; nullptr without one.
System* sys();
void set_sys(System* s);

// The built-in handling of each window kind (default_procs.cpp).
std::optional<LResult> default_handling(System& s, const RecordPtr& r, const Message& m);

}  // namespace rz::ui::detail
