#pragma once
// The contents a fresh card holds: configuration at its factory values and
// the card's information records from the scenario. Live records (port
// status, current network, quality, tallies, radio status) are not stored;
// they are computed when read.

#include "emulator/record_words.h"
#include "emulator/scenario.h"

namespace rz::emu {

// The compatibility ranges a card has when the scenario names none; they
// pass the library's and the channel's checks.
std::map<std::uint16_t, CompatibilityRange> default_ranges();

// Range record contents: role, id, then a triple per entry.
Words range_words(const CompatibilityRange& range);
Words identity_words(const Identity& id);

RecordMap build_card_records(const CardSetup& card);

// The top of the first station firmware supplier range entry; firmware from
// 11 on has the scan SSID record.
std::uint16_t station_range_top(const RecordMap& records);

}  // namespace rz::emu
