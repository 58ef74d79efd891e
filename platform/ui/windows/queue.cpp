/*
 * Holds posted messages and tasks in one ordered list under a mutex, with an eventfd that a
 * waiting thread can watch. Each post adds its entry under the lock and then signals the eventfd;
 * the reader drains the signal and takes entries by a filter. Quit is a flag beside the list, so
 * it can wait until the messages ahead of it are gone.
 */
#include "platform/ui/windows/queue.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

#include "platform/os/clock.h"

namespace rz::ui::detail {

Queue::Queue() { wake_fd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC); }

Queue::~Queue() {
  if (wake_fd_ >= 0) ::close(wake_fd_);
}

void Queue::wake() {
  if (wake_fd_ < 0) return;
  std::uint64_t one = 1;
  // A full counter still wakes the reader; nothing to do on failure.
  [[maybe_unused]] ssize_t n = ::write(wake_fd_, &one, sizeof one);
}

void Queue::drain_wake() {
  if (wake_fd_ < 0) return;
  // One read returns the sum of the wakes so far and resets the counter, so a single wake may
  // stand for several entries. The descriptor is non-blocking, so reading with none pending
  // returns at once.
  std::uint64_t v = 0;
  [[maybe_unused]] ssize_t n = ::read(wake_fd_, &v, sizeof v);
}

void Queue::post(const Message& m) {
  {
    std::lock_guard<std::mutex> lock(mu_);
    Entry e;
    e.m = m;
    // The time of posting replaces whatever time the caller put in m.
    e.m.time = rz::os::tick_count();
    entries_.push_back(std::move(e));
  }
  wake();
}

void Queue::post_task(Task t) {
  {
    std::lock_guard<std::mutex> lock(mu_);
    Entry e;
    e.task = std::move(t);
    entries_.push_back(std::move(e));
  }
  wake();
}

void Queue::post_quit(int code) {
  {
    std::lock_guard<std::mutex> lock(mu_);
    // A second quit before the first is taken only replaces the code.
    quit_ = true;
    quit_code_ = code;
  }
  wake();
}

// Entries are tried oldest first. The match function runs with mu_ held and must not call back
// into the queue, as the mutex is not recursive.
bool Queue::take(const std::function<bool(const Message&)>& match, bool remove, bool take_tasks,
                 Entry* out) {
  std::lock_guard<std::mutex> lock(mu_);
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    bool ok = it->task ? take_tasks : match(it->m);
    if (!ok) continue;
    if (remove) {
      *out = std::move(*it);
      entries_.erase(it);
    } else {
      *out = *it;
    }
    return true;
  }
  return false;
}

bool Queue::take_quit(bool remove, int* code) {
  std::lock_guard<std::mutex> lock(mu_);
  if (!quit_) return false;
  for (const Entry& e : entries_) {
    // Only messages hold the quit back; tasks still waiting do not.
    if (!e.task) return false;  // posted messages come first
  }
  *code = quit_code_;
  if (remove) quit_ = false;
  return true;
}

void Queue::put_back_quit(int code) { post_quit(code); }

bool Queue::empty() {
  std::lock_guard<std::mutex> lock(mu_);
  return entries_.empty() && !quit_;
}

void Queue::clear() {
  // Outlives the lock on purpose: destroying a task may run destructors that use the queue, which
  // would deadlock under mu_.
  std::deque<Entry> gone;
  {
    std::lock_guard<std::mutex> lock(mu_);
    gone.swap(entries_);
    quit_ = false;
  }
}

}  // namespace rz::ui::detail
