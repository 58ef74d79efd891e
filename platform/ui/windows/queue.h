#pragma once
// The posted-message queue. post() and post_task() may be called from any
// thread (the endpoint's thread posts what other processes send); taking
// messages is for the UI thread. An eventfd wakes the UI thread's wait.

#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

#include "platform/ui/messages.h"

namespace rz::ui::detail {

class Queue {
 public:
  using Task = std::function<void()>;
  struct Entry {
    Message m;
    Task task;  // set for automation work; m is then unused
  };

  Queue();
  ~Queue();
  Queue(const Queue&) = delete;
  Queue& operator=(const Queue&) = delete;

  void post(const Message& m);
  void post_task(Task t);
  void post_quit(int code);

  // Takes (remove) or copies the first entry that matches; tasks match only
  // when take_tasks is set.
  bool take(const std::function<bool(const Message&)>& match, bool remove, bool take_tasks, Entry* out);
  // The quit request, once no posted message is left in front of it.
  bool take_quit(bool remove, int* code);
  void put_back_quit(int code);
  bool empty();
  void clear();
  int wake_fd() const { return wake_fd_; }
  void drain_wake();

 private:
  void wake();

  std::mutex mu_;
  std::deque<Entry> entries_;
  bool quit_ = false;
  int quit_code_ = 0;
  int wake_fd_ = -1;
};

}  // namespace rz::ui::detail
