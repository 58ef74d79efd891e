#pragma once
// The card's live records from the host link, mapped once in a table (the
// table in docs/emulator.md follows it row by row).
//
// Levels are the card's raw values (dBm + 149, 0..255). Without a channel
// survey that reports noise, the noise floor is kDefaultNoiseDbm.

#include <cstdint>
#include <optional>
#include <string_view>

#include "emulator/card.h"
#include "emulator/hostwifi/host_link.h"
#include "emulator/live_records.h"
#include "emulator/mailbox.h"

namespace rz::emu::hostwifi {

inline constexpr int kDefaultNoiseDbm = -95;

struct HostView {
  const HostLink& link;
  const Card& card;
  const DriverInfo& driver;
  std::uint64_t now_ms;
};

// Port status: 1 down, blocked or a mode other than station and IBSS; 2 up
// and not associated (or IBSS not joined); 3 IBSS joined; 4 associated.
// Where nl80211 knows nothing of the interface but a supplicant serves it,
// 4 (3 in IBSS) while the supplicant has completed a connection, else 2.
std::uint16_t host_port_status(const HostLink& link);

// 2412..2472 MHz: 1..13, 2484: 14, 5 GHz and 6 GHz: their channel numbers;
// 0 for anything else.
std::uint16_t channel_of_frequency(std::uint32_t mhz);

// The raw level of a dBm value.
std::uint16_t raw_level(int dbm);

// The TX rate record's value for a bitrate in 100 kbit/s: the card's
// highest rate not above it (1, 2, 5.5, 11 Mbit/s as 1, 2, 4, 8); 0 for none.
std::uint16_t tx_rate_value(std::uint32_t bitrate);

// nullopt for a record the table does not compute.
std::optional<Words> host_record(std::uint16_t type, const HostView& view);

// The configuration records that describe what the interface does, as it
// has them: port type (3 in IBSS, else 1), desired SSID (the current
// network; empty, "any", while not linked), encryption enabled (the
// current network's privacy bit). The card shows them until a client
// writes its own.
RecordMap interface_configuration(const HostLink& link);

// The scan result notification from the cached scan results: in the
// kernel's order, the 32 strongest when there are more, only networks named
// ssid_filter unless it is empty.
Notification host_scan_result(const HostLink& link, std::string_view ssid_filter);

}  // namespace rz::emu::hostwifi
