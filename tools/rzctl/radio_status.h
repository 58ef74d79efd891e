#pragma once
// The driver's radio status record (0x0825, read as a generic record): the
// driver's name and its readiness flags, which the library's one-word
// RZRadioStatusGet folds into a single bit.

#include <cstdint>
#include <optional>
#include <string>

namespace rzctl {

// Flags word (data word 10).
inline constexpr std::uint16_t kDriverReady = 0x8000;
inline constexpr std::uint16_t kRadioOn = 0x4000;
inline constexpr std::uint16_t kStationFirmwareIncompatible = 0x2000;
inline constexpr std::uint16_t kPrimaryFirmwareIncompatible = 0x1000;

struct RadioStatus {
  std::string driver_name;  // 8-bit, at most 8 bytes
  std::uint16_t flags = 0;

  bool incompatible() const {
    return flags & (kStationFirmwareIncompatible | kPrimaryFirmwareIncompatible);
  }
  // As the station monitor decides "Ready".
  bool ready() const { return !incompatible() && (flags & (kDriverReady | kRadioOn)); }
  bool radio_on() const { return flags & kRadioOn; }
};

std::optional<RadioStatus> read_radio_status();

}  // namespace rzctl
