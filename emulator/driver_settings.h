#pragma once
// What the driver reads from its parameter key "Comm\RZZEB52<n>\Parms":
// the driver-scope settings and the copies of the profile settings that an
// activation writes there. Read when the driver loads and again at every
// apply (action 128); at an apply only the values that changed in the
// registry since the last reading are put into the card, so a record the
// client wrote directly is not undone by an unchanged registry value.

#include <cstdint>
#include <map>
#include <string>
#include <variant>

#include "emulator/mac_address.h"

namespace rz::emu {

class Card;
struct DriverInfo;

using SettingValue = std::variant<std::uint32_t, std::u16string>;

struct DriverSettings {
  std::map<std::u16string, SettingValue> values;  // every row of the table, defaults filled in
};

std::u16string instance_name(int instance);       // "RZZEB52<n>"
std::u16string parameter_key_path(int instance);  // "Comm\RZZEB52<n>\Parms"

DriverSettings read_driver_settings(const std::u16string& key_path);

// Puts the settings into the card (and the driver's own information);
// before: the previous reading, or nullptr to put every setting.
void apply_driver_settings(Card& card, DriverInfo& info, const MacAddress& factory_mac,
                           const DriverSettings& now, const DriverSettings* before);

// A line per setting for the control interface; the key text is never shown.
std::string describe_settings(const DriverSettings& s);

}  // namespace rz::emu
