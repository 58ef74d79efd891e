/*
 * Delivers posted messages, the quit request and timer messages to the UI thread, and sleeps in
 * poll when there are none. next_message does the choosing for get_message, peek_message and
 * pump_messages; dispatch_message then hands the result to the window. Posting works from any
 * thread and, for a window of another process, goes out as a request, while sending and reading
 * are refused off the UI thread.
 */
#include "platform/ui/message_queue.h"

#include <poll.h>

#include <string>

#include "platform/os/clock.h"
#include "platform/ui/client/automation_json.h"
#include "platform/ui/remote.h"
#include "platform/ui/windows/backend.h"
#include "platform/ui/windows/compositor.h"
#include "platform/ui/windows/system.h"

namespace rz::ui {
using detail::RecordPtr;
using detail::sys;
using detail::System;

namespace {

bool in_range(std::uint32_t msg, std::uint32_t first, std::uint32_t last) {
  // A range of 0 to 0 means every message.
  return (first == 0 && last == 0) || (msg >= first && msg <= last);
}

bool on_ui_thread(const System& s) { return std::this_thread::get_id() == s.ui_thread; }

// Waits until something may have arrived: a post, input, or a timer's time.
void wait_for_work(System& s) {
  std::uint32_t now = rz::os::tick_count();
  std::optional<std::uint32_t> due = s.timers.next_due_in(now);
  int timeout = -1;
  if (rz::os::clock().is_virtual()) {
    // A test clock moves without telling anyone: look again soon.
    timeout = 1;
  } else if (due) {
    // Sleeps at most a minute at a time; the caller loops and works out the time again. Without a
    // timer the wait has no limit, and only a wake-up or the backend ends it.
    timeout = static_cast<int>(*due > 60000 ? 60000 : *due);
  }
  pollfd fds[2];
  int n = 0;
  fds[n++] = {s.queue.wake_fd(), POLLIN, 0};
  if (s.backend && s.backend->fd() >= 0) fds[n++] = {s.backend->fd(), POLLIN, 0};
  ::poll(fds, static_cast<nfds_t>(n), timeout);
  // Clears the wake-up before the caller looks at the queue again; left set, it would make each
  // later poll return at once.
  s.queue.drain_wake();
}

// The order is posted messages, then quit, then due timers, so a quit never overtakes messages
// that match the filter. Painting is flushed only when nothing is left and the call is about to
// sleep.
bool next_message(System& s, Message* out, Hwnd filter, std::uint32_t first, std::uint32_t last,
                  bool remove, bool wait) {
  for (;;) {
    if (s.backend) s.backend->pump();
    auto match = [&](const Message& m) {
      return in_range(m.msg, first, last) && (filter == 0 || s.is_descendant(m.hwnd, filter));
    };
    // Queued tasks run only for a call that removes messages and filters nothing, so a peek or a
    // narrow read never runs one.
    bool tasks = remove && filter == 0 && first == 0 && last == 0;
    detail::Queue::Entry e;
    if (s.queue.take(match, remove, tasks, &e)) {
      if (e.task) {
        e.task();
        // A task is not a message: look again rather than return.
        continue;
      }
      *out = e.m;
      return true;
    }
    int code = 0;
    // Quit belongs to no window, so a call filtered by window does not see it.
    if (filter == 0 && in_range(msg::kQuit, first, last) && s.queue.take_quit(remove, &code)) {
      *out = Message{0, msg::kQuit, static_cast<WParam>(code), 0, rz::os::tick_count()};
      return true;
    }
    std::uint32_t now = rz::os::tick_count();
    if (in_range(msg::kTimer, first, last)) {
      Hwnd h = 0;
      std::uintptr_t id = 0;
      auto window_matches = [&](Hwnd w) { return filter == 0 || s.is_descendant(w, filter); };
      if (s.timers.take_due(now, window_matches, remove, &h, &id)) {
        *out = Message{h, msg::kTimer, id, 0, now};
        return true;
      }
    }
    if (!wait) return false;
    detail::flush_paint(s);
    wait_for_work(s);
  }
}

bool post_remote(Hwnd h, std::uint32_t msg, WParam w, LParam l) {
  std::string req = detail::post_request_json(h, msg, w, l);
  Result<std::string> reply = endpoint_request(handle_pid(h), req);
  return reply && detail::reply_ok(*reply);
}

}  // namespace

bool post_message(Hwnd h, std::uint32_t msg, WParam w, LParam l) {
  System* s = sys();
  // The handle carries the process id of its owner, which decides between the local queue and a
  // request to the other process.
  if (!s || handle_pid(h) != static_cast<int>(s->pid)) return h != 0 && post_remote(h, msg, w, l);
  // Any thread: the directory is the thread-safe view of what lives.
  if (!s->directory.contains(h)) return false;
  s->queue.post(Message{h, msg, w, l, 0});
  return true;
}

LResult send_message(Hwnd h, std::uint32_t msg, WParam w, LParam l) {
  System* s = sys();
  if (!s || !on_ui_thread(*s)) return 0;
  return s->send(h, msg, w, l);
}

void post_quit_message(int exit_code) {
  if (System* s = sys()) s->queue.post_quit(exit_code);
}

bool get_message(Message* out, Hwnd filter, std::uint32_t first, std::uint32_t last) {
  System* s = sys();
  if (!s || !out || !on_ui_thread(*s)) {
    // A refused call also reads as quit, so that a message loop ends instead of spinning on an
    // unset message.
    if (out) *out = Message{0, msg::kQuit, 0, 0, 0};
    return false;
  }
  next_message(*s, out, filter, first, last, true, true);
  // Unlike peek_message, which returns true for a quit message, this returns false and leaves the
  // exit code in wparam, where run_message_loop picks it up.
  return out->msg != msg::kQuit;
}

bool peek_message(Message* out, Hwnd filter, std::uint32_t first, std::uint32_t last, unsigned flags) {
  System* s = sys();
  if (!s || !out || !on_ui_thread(*s)) return false;
  return next_message(*s, out, filter, first, last, (flags & kPeekRemove) != 0, false);
}

LResult dispatch_message(const Message& m) {
  System* s = sys();
  if (!s || !on_ui_thread(*s)) return 0;
  RecordPtr r = s->get(m.hwnd);
  if (!r) return 0;
  return s->dispatch(r, m);
}

int run_message_loop() {
  Message m;
  while (get_message(&m)) dispatch_message(m);
  return static_cast<int>(m.wparam);
}

int pump_messages() {
  System* s = sys();
  if (!s || !on_ui_thread(*s)) return 0;
  int count = 0;
  Message m;
  while (next_message(*s, &m, 0, 0, 0, true, false)) {
    if (m.msg == msg::kQuit) {
      // The quit was removed to be seen here; it goes back so that the enclosing message loop
      // still ends with the same code.
      s->queue.put_back_quit(static_cast<int>(m.wparam));
      break;
    }
    dispatch_message(m);
    ++count;
  }
  detail::flush_paint(*s);
  return count;
}

}  // namespace rz::ui
