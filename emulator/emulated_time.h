#pragma once
// Emulated time in milliseconds since the emulator started, 64 bits wide.
// It follows a platform clock (the real one, or a test clock); in virtual
// mode it follows its own clock, which moves only when told (ctl advance),
// so tests step the card's life exactly.

#include <cstdint>
#include <memory>

#include "platform/os/clock.h"

namespace rz::emu {

class EmulatedTime {
 public:
  // Follows clock (not owned).
  explicit EmulatedTime(rz::os::Clock& clock);
  // Virtual: an own clock that starts at 0 and moves only through advance().
  static std::unique_ptr<EmulatedTime> make_virtual();

  std::uint64_t now();
  bool is_virtual() const { return clock_->is_virtual(); }
  // Moves a virtual clock; false for the real one.
  bool advance(std::uint32_t ms);

 private:
  EmulatedTime(std::unique_ptr<rz::os::TestClock> own);

  std::unique_ptr<rz::os::TestClock> own_;
  rz::os::Clock* clock_;
  std::uint32_t last_tick_;
  std::uint64_t elapsed_ = 0;
};

}  // namespace rz::emu
