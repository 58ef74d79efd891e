#pragma once
// The platform clock: a 32-bit millisecond tick counter and sleep. Tests
// install a TestClock so that the waits of the system (retries of 100 ms,
// one-second waits, window timers) run instantly and can be checked exactly.

#include <cstdint>
#include <mutex>
#include <vector>

namespace rz::os {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start; wraps after about 49.7 days.
  virtual std::uint32_t tick_ms() = 0;
  virtual void sleep_ms(std::uint32_t ms) = 0;
  // True for a clock whose time only moves when a test advances it.
  virtual bool is_virtual() const { return false; }
};

// The clock in use (the real one unless a test installed another).
Clock& clock();
// Installs a clock for the process; nullptr restores the real clock. The
// caller keeps ownership and must keep it alive while installed.
void install_clock(Clock* c);

// Shorthands for clock().tick_ms() and clock().sleep_ms().
std::uint32_t tick_count();
void sleep_ms(std::uint32_t ms);

// A clock that only moves when told. sleep_ms() advances it at once and
// records the requested duration.
class TestClock : public Clock {
 public:
  explicit TestClock(std::uint32_t start_ms = 0) : now_(start_ms) {}
  std::uint32_t tick_ms() override;
  void sleep_ms(std::uint32_t ms) override;
  bool is_virtual() const override { return true; }

  void advance(std::uint32_t ms);
  std::vector<std::uint32_t> sleeps() const;  // every sleep_ms() so far
  void clear_sleeps();

 private:
  mutable std::mutex mu_;
  std::uint32_t now_;
  std::vector<std::uint32_t> sleeps_;
};

// Installs a TestClock for the lifetime of a scope.
class ScopedTestClock {
 public:
  explicit ScopedTestClock(std::uint32_t start_ms = 0) : clock_(start_ms) { install_clock(&clock_); }
  ~ScopedTestClock() { install_clock(nullptr); }
  ScopedTestClock(const ScopedTestClock&) = delete;
  ScopedTestClock& operator=(const ScopedTestClock&) = delete;
  TestClock& operator*() { return clock_; }
  TestClock* operator->() { return &clock_; }

 private:
  TestClock clock_;
};

}  // namespace rz::os
