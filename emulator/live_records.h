#pragma once
// Records computed when read, from the port's association and the radio
// environment at the moment of the read.
//
// 0x0825 radio status, 14 data words:
//   words 0..3  driver name, 8 bytes of 8-bit text
//   word 4      bus type
//   byte 10     socket number (0), byte 11: function number (1)
//   word 6      I/O base address, word 7: interrupt number
//   word 8      port status, word 9: current channel
//   word 10     flags: bit 15 driver and card ready, bit 14 radio on,
//               bit 13 station firmware incompatible, bit 12 primary firmware
//               incompatible
//   word 11     0
//   words 12,13 milliseconds since the driver loaded (32 bits, low word first)
// 0xFD43 communications quality: quality (signal - noise in dB, 0..92),
//   signal raw, noise raw of the access point; zeros unless connected to one.
// 0xFD44 current TX rate: 1, 2, 4 or 8 for 1, 2, 5.5 or 11 Mbit/s; 0 when
//   not connected.

#include <cstdint>
#include <optional>
#include <string>

#include "emulator/association.h"
#include "emulator/card.h"
#include "emulator/radio.h"
#include "emulator/tallies.h"

namespace rz::emu {

inline constexpr std::uint16_t kFlagReady = 0x8000;
inline constexpr std::uint16_t kFlagRadioOn = 0x4000;
inline constexpr std::uint16_t kFlagStationIncompatible = 0x2000;
inline constexpr std::uint16_t kFlagPrimaryIncompatible = 0x1000;

struct DriverInfo {
  std::string name;  // 8 bytes shown
  std::uint16_t bus_type = 8;
  std::uint16_t io_base = 0x400;
  std::uint16_t interrupt = 10;
  std::uint16_t extra_flags = 0;  // incompatibility bits forced by the control interface
  std::uint64_t loaded_at_ms = 0;
};

struct LiveView {
  const Association& link;
  const Radio& radio;
  const Card& card;
  const Tallies& tallies;
  const DriverInfo& driver;
  std::uint64_t now_ms;
};

// nullopt for a type that is not computed.
std::optional<Words> live_record(std::uint16_t type, const LiveView& v);

// Radio status contents (layout above) for a driver in this state.
Words radio_status_words(const DriverInfo& driver, std::uint16_t port_status, std::uint16_t channel,
                         bool radio_on, std::uint64_t now_ms);
// Scale thresholds record contents for system scale 1..3 (clamped).
Words scale_thresholds(std::uint16_t system_scale);

// Rate code (100 kbit/s) to the TX rate record's bit.
std::uint16_t tx_rate_bit(std::uint8_t rate_code);

}  // namespace rz::emu
