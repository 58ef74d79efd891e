#include "emulator/emulated_time.h"

namespace rz::emu {

EmulatedTime::EmulatedTime(rz::os::Clock& clock) : clock_(&clock), last_tick_(clock.tick_ms()) {}

EmulatedTime::EmulatedTime(std::unique_ptr<rz::os::TestClock> own)
    : own_(std::move(own)), clock_(own_.get()), last_tick_(clock_->tick_ms()) {}

std::unique_ptr<EmulatedTime> EmulatedTime::make_virtual() {
  return std::unique_ptr<EmulatedTime>(new EmulatedTime(std::make_unique<rz::os::TestClock>(0)));
}

std::uint64_t EmulatedTime::now() {
  // The platform tick wraps after 49.7 days; differences of 32-bit ticks do
  // not, so adding them up keeps a 64-bit time going.
  const std::uint32_t tick = clock_->tick_ms();
  elapsed_ += static_cast<std::uint32_t>(tick - last_tick_);
  last_tick_ = tick;
  return elapsed_;
}

bool EmulatedTime::advance(std::uint32_t ms) {
  if (!own_) return false;
  own_->advance(ms);
  return true;
}

}  // namespace rz::emu
