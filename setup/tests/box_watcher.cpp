/*
 * Answers message boxes from a thread of its own: watch() polls the windows rzui lists, records
 * and presses OK on each new dialog of the given process, and sets done_ as it ends. finish()
 * reads seen_ only after the join, so the list needs no lock.
 */
#include "setup/tests/box_watcher.h"

#include <chrono>
#include <set>

#include "setup/tests/rzui_client.h"

namespace rz::setup::testing {
namespace {

constexpr int kBoxTextId = 0xFFFF;  // the text of a message box
constexpr int kOkId = 1;

}  // namespace

BoxWatcher::BoxWatcher(int pid, std::function<void()> before_press)
    : pid_(pid), before_press_(std::move(before_press)), thread_([this] { watch(); }) {}

BoxWatcher::~BoxWatcher() {
  stop_ = true;
  if (thread_.joinable()) thread_.join();
}

void BoxWatcher::watch() {
  std::set<std::string> answered;
  while (!stop_) {
    for (const Json& w : ui_windows()) {
      const std::string handle = w.value("handle", "");
      // A box can still be listed after its click; the handle set keeps it from being recorded and
      // pressed twice.
      if (w.value("pid", 0) != pid_ || w.value("kind", "") != "dialog" || answered.contains(handle))
        continue;
      SeenBox box{w.value("title", ""), "", w.value("owner", "")};
      for (const Json& c : ui_controls(handle)) {
        if (c.value("id", 0) == kBoxTextId) box.text = c.value("text", "");
      }
      if (before_press_) before_press_();
      ui_click(handle, kOkId);
      answered.insert(handle);
      seen_.push_back(std::move(box));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  done_ = true;
}

std::vector<SeenBox> BoxWatcher::finish(const std::function<void()>& serve) {
  stop_ = true;
  // Joining at once could hang an in-process test: watch() may be waiting for an answer that only
  // serve() on this thread gives.
  while (!done_) {
    if (serve) serve();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  thread_.join();
  return seen_;
}

}  // namespace rz::setup::testing
