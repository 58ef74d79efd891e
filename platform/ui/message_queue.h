#pragma once
// The message queue of the process's one UI thread.
//
// Posted messages wait in order; a due timer (timer.h) shows as one kTimer
// message, however late it is, so slow handlers skip ticks instead of
// bursting. Messages from other processes (see remote.h) and automation
// requests enter the same queue and are handled here, on the UI thread, in
// whatever loop is running: the main loop or a modal dialog's nested loop.
//
// Filters: hwnd 0 matches every message, otherwise the window and its
// descendants; first/last 0/0 match every number, otherwise the range
// first..last.

#include <cstdint>

#include "platform/ui/messages.h"
#include "platform/ui/types.h"

namespace rz::ui {

// Queues a message. A handle of another process is delivered through that
// process's endpoint. Any thread may call this. false when the window does not
// exist (or its process cannot be reached).
bool post_message(Hwnd h, std::uint32_t msg, WParam w, LParam l);
// Calls the window's handler at once (UI thread, own windows only); 0 when
// h is not a window.
LResult send_message(Hwnd h, std::uint32_t msg, WParam w, LParam l);
// Ends the current message loop: get_message() returns false with
// Message::wparam = exit_code once the messages queued before it are taken.
void post_quit_message(int exit_code);

// Waits for the next message. false for kQuit. Repaints the screen while it
// waits.
bool get_message(Message* out, Hwnd filter = 0, std::uint32_t first = 0, std::uint32_t last = 0);

inline constexpr unsigned kPeekKeep = 0;
inline constexpr unsigned kPeekRemove = 1;
// Looks at the next matching message without waiting; false when none.
bool peek_message(Message* out, Hwnd filter, std::uint32_t first, std::uint32_t last, unsigned flags);

// Hands the message to its window's handler and returns what it returned.
LResult dispatch_message(const Message& m);

// get + dispatch until kQuit; returns the exit code.
int run_message_loop();

// Dispatches everything that is ready now (posted messages, due timers,
// input, automation requests) and returns without waiting; returns the
// number of messages dispatched. A kQuit found is put back. For tests and
// for programs that drive the clock themselves.
int pump_messages();

}  // namespace rz::ui
