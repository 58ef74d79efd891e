#include "platform/os/clock.h"

#include <time.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace rz::os {

namespace {

class RealClock : public Clock {
 public:
  // The device's tick counter: milliseconds, wrapping at 32 bits. A monotonic
  // source, so that setting the wall clock never makes waits jump.
  std::uint32_t tick_ms() override {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    const auto ms = static_cast<std::uint64_t>(ts.tv_sec) * 1000u +
                    static_cast<std::uint64_t>(ts.tv_nsec) / 1000000u;
    return static_cast<std::uint32_t>(ms);
  }
  void sleep_ms(std::uint32_t ms) override {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
};

// Never destroyed: code running from other static destructors may still ask
// for the time.
RealClock& real_clock() {
  static RealClock* c = new RealClock;
  return *c;
}

std::atomic<Clock*> g_installed{nullptr};

}  // namespace

Clock& clock() {
  Clock* c = g_installed.load(std::memory_order_acquire);
  return c != nullptr ? *c : real_clock();
}

void install_clock(Clock* c) { g_installed.store(c, std::memory_order_release); }

std::uint32_t tick_count() { return clock().tick_ms(); }
void sleep_ms(std::uint32_t ms) { clock().sleep_ms(ms); }

std::uint32_t TestClock::tick_ms() {
  std::lock_guard<std::mutex> lock(mu_);
  return now_;
}

void TestClock::sleep_ms(std::uint32_t ms) {
  std::lock_guard<std::mutex> lock(mu_);
  now_ += ms;
  sleeps_.push_back(ms);
}

void TestClock::advance(std::uint32_t ms) {
  std::lock_guard<std::mutex> lock(mu_);
  now_ += ms;
}

std::vector<std::uint32_t> TestClock::sleeps() const {
  std::lock_guard<std::mutex> lock(mu_);
  return sleeps_;
}

void TestClock::clear_sleeps() {
  std::lock_guard<std::mutex> lock(mu_);
  sleeps_.clear();
}

}  // namespace rz::os
