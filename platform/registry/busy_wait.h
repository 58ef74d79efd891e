#pragma once
// How long registry calls wait for a file another program holds. One wait
// per stretch of holding: once a wait has run out, calls give up at once
// for as long again (or until a write of this process gets the file), so a
// command that makes many calls waits once, not once per call, and a
// long-lived process waits again once the stretch is over.

#include <chrono>
#include <filesystem>
#include <string>

namespace rz::reg::detail {

// RZ_REGISTRY_BUSY_MS when it is a number of milliseconds up to ten
// minutes, else 10 s.
std::chrono::milliseconds busy_bound();

class BusyWait {
 public:
  // SQLite's busy handler (self is the BusyWait): nonzero to try again.
  static int on_busy(void* self, int count);

  // Takes the bound again (a connection opens).
  void start(std::chrono::milliseconds bound) { bound_ = bound; }
  // After the count-th failed try of one lock: pauses and says whether to
  // try again.
  bool keep_waiting(int count);
  // The next wait waits its whole bound again: a write transaction of this
  // process began, or the registry was reset.
  void wait_again() { giving_up_until_ = {}; }
  // "another program holds FILE (...)", the sentence for a wait that ran out.
  std::string held_message(const std::filesystem::path& file) const;

 private:
  using Clock = std::chrono::steady_clock;
  std::chrono::milliseconds bound_ = busy_bound();
  Clock::time_point deadline_{};         // of the wait under way
  Clock::time_point giving_up_until_{};  // no waiting before then
};

// The process's one: every registry call runs under the registry lock.
BusyWait& busy_wait();

}  // namespace rz::reg::detail
