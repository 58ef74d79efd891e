/*
 * Derives a station's capability word and translates bit rates into the card's rate codes.
 */
#include "emulator/scenario.h"

#include <cmath>

namespace rz::emu {

std::uint16_t Station::effective_capability() const {
  // An explicit value wins whole, even 0. Otherwise an encrypted peer gets 0x0002 | 0x0010 =
  // 0x0012.
  if (capability) return *capability;
  const std::uint16_t type =
      kind == StationKind::kAccessPoint ? kCapInfrastructure : kCapPeerToPeer;
  return static_cast<std::uint16_t>(type | (encryption ? kCapPrivacy : 0));
}

std::optional<std::uint8_t> rate_code_for_mbit(double mbit) {
  struct Rate {
    double mbit;
    std::uint8_t code;
  };
  static constexpr Rate kRates[] = {{1, 10}, {2, 20}, {5.5, 55}, {11, 110}};
  for (const Rate& r : kRates) {
    if (std::fabs(r.mbit - mbit) < 1e-9) return r.code;
  }
  return std::nullopt;
}

}  // namespace rz::emu
