#pragma once
// The card's configuration records as one wpa_supplicant network block: the
// mapping from records to SET_NETWORK variables is the table in
// network_plan.cpp (docs/emulator.md follows it row by row), and every value
// is checked before anything is sent, because the supplicant takes some bad
// values without a word (a WEP key of the wrong length, a transmit key index
// above 3) and keeps half of others it refuses.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "emulator/card.h"
#include "platform/base/result.h"

namespace rz::emu::hostwifi {

// The id_str that marks the block as this driver's; a block without it is
// the user's and is never changed.
inline constexpr char kOwnerMark[] = "rzcardd";

// What the records say, decoded once. Texts and keys are bytes.
struct CardSettings {
  std::string desired_ssid;
  std::string own_ssid;
  std::uint16_t port_type = 1;  // 1 infrastructure, 3 ad-hoc
  std::uint16_t own_channel = 10;
  std::uint16_t encryption = 0;
  std::uint16_t authentication = 1;  // 1 open system, 2 shared key
  std::uint16_t tx_key = 0;
  std::array<std::string, 4> keys;
  std::uint16_t power_management = 0;
  std::uint16_t radio = 1;
};

CardSettings card_settings(const Card& card);

struct NetworkField {
  std::string variable;
  std::string value;  // as SET_NETWORK takes it
  bool secret = false;
  bool operator==(const NetworkField&) const = default;
};

struct NetworkPlan {
  std::vector<NetworkField> fields;  // in the order they are sent
  bool radio_on = true;              // off: no network selected at all
  std::string name;                  // the network's name, for messages
  bool operator==(const NetworkPlan&) const = default;
};

// The block for these settings, or the first problem in one sentence.
Result<NetworkPlan> plan_network(const CardSettings& settings);

// "ssid 4f6666696365", "wep_key0 [REMOVED]": what a log or a recording may
// show of a field.
std::string shown_field(const NetworkField& field);

// Power saving as the supplicant's "SET ps" takes it: the card's modes 1 and
// 2 are both "on".
bool power_save_on(const CardSettings& settings);

}  // namespace rz::emu::hostwifi
