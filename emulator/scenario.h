#pragma once
// Everything a scenario file describes: the card and its driver, the radio
// environment, and a timeline of control commands. Every field has a default,
// so an empty scenario is a working card with nobody in range.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "emulator/level_curve.h"
#include "emulator/mac_address.h"

namespace rz::emu {

struct Identity {
  std::uint16_t component = 0;
  std::uint16_t variant = 0;
  std::uint16_t major = 0;
  std::uint16_t minor = 0;
};

struct RangeEntry {
  std::uint16_t variant = 0;
  std::uint16_t bottom = 0;
  std::uint16_t top = 0;
};

struct CompatibilityRange {
  std::uint16_t role = 0;  // 0 supplier, 1 actor
  std::uint16_t id = 0;
  std::vector<RangeEntry> entries;
};

struct CardSetup {
  MacAddress mac = {0x02, 0x52, 0x5A, 0x00, 0x00, 0x01};
  std::uint8_t vendor = 1;     // card-profile vendor index (high byte of word 0)
  std::uint16_t features = 3;  // bit 0 encryption, bit 1 128-bit keys
  std::uint16_t rates = 0x2A;  // bits 1, 3, 5: 2, 5.5, 11 Mbit/s (1 Mbit/s always)
  std::string serial;          // empty: derived from the address
  std::vector<std::uint8_t> regulatory_domains = {0x10, 0x20, 0x30, 0x31, 0x32, 0x40};
  std::uint16_t channel_list = 0x3FFF;  // bit n-1: channel n may be used
  std::size_t cis_size = 400;
  Identity primary = {21, 1, 4, 1};
  Identity nic = {11, 5, 1, 0};
  Identity station = {31, 2, 8, 72};
  Identity driver = {41, 1, 7, 62};
  // Compatibility ranges by record type; defaults for every range record.
  std::map<std::uint16_t, CompatibilityRange> ranges;
  // Raw data words that replace a record's contents after the defaults.
  std::map<std::uint16_t, std::vector<std::uint16_t>> records;
  // Record types this card does not have.
  std::vector<std::uint16_t> absent;
};

struct DriverSetup {
  int instance = 1;                   // RZZEB52<n>, 1..9
  std::string name;                   // first 8 bytes of the radio status; empty: the instance name
  std::size_t mailbox_limit = 32;     // notifications kept; the oldest is dropped beyond
  std::uint32_t scan_delay_ms = 200;  // action 6 to the 0xF101 notification (below 500)
  std::uint32_t search_ms = 300;      // searching before the port connects
  std::uint32_t bus_type = 8;         // "BusType" registered for the instance
};

enum class StationKind { kAccessPoint, kPeer };

struct Station {
  MacAddress address{};
  StationKind kind = StationKind::kAccessPoint;
  std::string ssid;  // up to 32 bytes
  std::uint16_t channel = 1;
  std::string name;                         // answered in link tests, up to 32 bytes
  std::optional<std::uint16_t> capability;  // default from kind and encryption
  std::uint16_t beacon_interval = 100;
  bool encryption = false;
  LevelCurve signal{120};  // at this card, raw
  LevelCurve noise{54};
  std::optional<LevelCurve> remote_signal;  // this card as the station hears it; default: signal
  std::optional<LevelCurve> remote_noise;
  std::uint8_t rate_code = 110;                  // answers sent at, 100 kbit/s units
  std::optional<std::uint8_t> remote_rate_code;  // test frames received at; default: rate_code
  bool answers_link_test = true;
  std::uint32_t loss_percent = 0;  // test frames that get no answer, spread evenly
  std::uint32_t answer_delay_ms = 5;

  std::uint16_t effective_capability() const;
};

struct TimelineEvent {
  std::uint64_t at_ms = 0;
  std::vector<std::string> argv;  // a control command
  std::string origin;             // "FILE:LINE" for messages
};

struct Scenario {
  std::string description;
  CardSetup card;
  DriverSetup driver;
  std::vector<Station> stations;
  std::vector<TimelineEvent> timeline;
};

// Capability bits of beacons and scan entries.
inline constexpr std::uint16_t kCapInfrastructure = 0x0001;
inline constexpr std::uint16_t kCapPeerToPeer = 0x0002;
inline constexpr std::uint16_t kCapPrivacy = 0x0010;

// Rate codes (100 kbit/s) for the rates of the card.
std::optional<std::uint8_t> rate_code_for_mbit(double mbit);

}  // namespace rz::emu
