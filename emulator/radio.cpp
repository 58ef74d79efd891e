/*
 * Keeps the list of stations and answers what the card would receive from them at a given time.
 * Every level is computed on demand from a station's curves, the time and a salt hashed from its
 * address, so no state advances between calls and the same question gets the same numbers until
 * the list changes.
 */
#include "emulator/radio.h"

#include <algorithm>

namespace rz::emu {
namespace {

// The wobble of a station follows its address, so adding or removing others
// does not change it.
std::uint32_t salt_of(const MacAddress& a) {
  std::uint32_t h = 2166136261u;
  for (std::uint8_t b : a) h = (h ^ b) * 16777619u;
  return h;
}

}  // namespace

// Bit 0 stands for channel 1, so channel 11 tests bit 10 (0x0400). The range test comes first
// because channel 0 would shift by -1.
bool channel_allowed(std::uint16_t channel, std::uint16_t channel_list) {
  return channel >= 1 && channel <= 16 && (channel_list >> (channel - 1) & 1) != 0;
}

// The pointer leads into the vector, so add() or remove() may invalidate it.
const Station* Radio::find(const MacAddress& address) const {
  const auto it = std::find_if(stations_.begin(), stations_.end(),
                               [&](const Station& s) { return s.address == address; });
  return it == stations_.end() ? nullptr : &*it;
}

bool Radio::add(Station s) {
  if (find(s.address)) return false;
  stations_.push_back(std::move(s));
  return true;
}

bool Radio::remove(const MacAddress& address) {
  const auto it = std::find_if(stations_.begin(), stations_.end(),
                               [&](const Station& s) { return s.address == address; });
  if (it == stations_.end()) return false;
  stations_.erase(it);
  return true;
}

bool Radio::set_levels(const MacAddress& address, int signal, int noise) {
  for (Station& s : stations_) {
    if (s.address != address) continue;
    s.signal = LevelCurve(signal);
    s.noise = LevelCurve(noise);
    return true;
  }
  return false;
}

Levels Radio::levels(const Station& s, std::uint64_t t) const {
  const std::uint32_t salt = salt_of(s.address);
  return {s.signal.at(t, salt), s.noise.at(t, salt + 1)};
}

// Signal and noise fall back to the local level separately; offsets 0 to 3 give the four curves
// different salts.
Levels Radio::remote_levels(const Station& s, std::uint64_t t) const {
  const std::uint32_t salt = salt_of(s.address);
  const Levels here = levels(s, t);
  return {s.remote_signal ? s.remote_signal->at(t, salt + 2) : here.signal,
          s.remote_noise ? s.remote_noise->at(t, salt + 3) : here.noise};
}

bool Radio::heard(const Station& s, std::uint64_t t, std::uint16_t channel_list) const {
  return channel_allowed(s.channel, channel_list) && levels(s, t).snr() >= kHeardSnr;
}

}  // namespace rz::emu
