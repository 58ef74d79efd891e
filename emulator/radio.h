#pragma once
// The radio environment: access points and other stations, each with levels
// that may change over emulated time. A station is heard when its signal
// stands at least kHeardSnr above its noise on a channel the card may use.

#include <cstdint>
#include <optional>
#include <vector>

#include "emulator/scenario.h"

namespace rz::emu {

inline constexpr int kHeardSnr = 3;

struct Levels {
  int signal = 0;  // raw, 0..255
  int noise = 0;
  int snr() const { return signal - noise; }
};

class Radio {
 public:
  explicit Radio(std::vector<Station> stations) : stations_(std::move(stations)) {}

  const std::vector<Station>& stations() const { return stations_; }
  const Station* find(const MacAddress& address) const;

  // false when a station with that address is already there.
  bool add(Station s);
  bool remove(const MacAddress& address);
  // Replaces the levels with constants; false for an unknown address.
  bool set_levels(const MacAddress& address, int signal, int noise);

  // Levels of the station at this card.
  Levels levels(const Station& s, std::uint64_t t_ms) const;
  // Levels of this card at the station (what it reports in a link test).
  Levels remote_levels(const Station& s, std::uint64_t t_ms) const;
  bool heard(const Station& s, std::uint64_t t_ms, std::uint16_t channel_list) const;

 private:
  std::vector<Station> stations_;
};

bool channel_allowed(std::uint16_t channel, std::uint16_t channel_list);

}  // namespace rz::emu
