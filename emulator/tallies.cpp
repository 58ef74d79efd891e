/*
 * Splits each 32-bit counter into two 16-bit words, low half first: 0x00012345 gives 0x2345,
 * 0x0001.
 */
#include "emulator/tallies.h"

namespace rz::emu {

Words Tallies::words() const {
  Words w;
  w.reserve(2 * kTallyCount);
  for (std::uint32_t c : counts_) {
    w.push_back(static_cast<std::uint16_t>(c));
    w.push_back(static_cast<std::uint16_t>(c >> 16));
  }
  return w;
}

}  // namespace rz::emu
