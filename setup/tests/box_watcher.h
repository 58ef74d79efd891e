#pragma once
// Presses OK on every message box a process shows, through rzui, while the
// test waits for the process (or, in-process, for a hook that runs the box's
// modal loop) and keeps what each box said.

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace rz::setup::testing {

struct SeenBox {
  std::string caption;
  std::string text;
  std::string owner;  // the owner's handle, "0x0" for none
};

class BoxWatcher {
 public:
  // Watches the dialogs of process pid. before_press runs as each box is
  // found, before it is answered.
  explicit BoxWatcher(int pid, std::function<void()> before_press = {});
  ~BoxWatcher();
  BoxWatcher(const BoxWatcher&) = delete;
  BoxWatcher& operator=(const BoxWatcher&) = delete;

  // Stops watching; serve() runs while waiting (an in-process test pumps
  // its own queue there, so the last request to its endpoint is answered).
  std::vector<SeenBox> finish(const std::function<void()>& serve = {});

 private:
  void watch();

  int pid_;
  std::function<void()> before_press_;
  std::atomic<bool> stop_{false};
  std::atomic<bool> done_{false};
  std::vector<SeenBox> seen_;
  std::thread thread_;
};

}  // namespace rz::setup::testing
