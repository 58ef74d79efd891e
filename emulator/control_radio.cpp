// Control commands that change the radio environment.
#include "emulator/control_handlers.h"
#include "emulator/scenario_loader.h"

namespace rz::emu::ctl {

ControlResult level(Emulator& e, Args a) {
  const auto mac = parse_mac(a[0]);
  if (!mac) return {false, "\"" + a[0] + "\" is not a station address"};
  const auto signal = parse_number(a[1], 255);
  const auto noise = parse_number(a[2], 255);
  // Signal and noise are both parsed before the radio is touched, so a bad value never changes
  // just one of them.
  if (!signal || !noise) return {false, "levels are raw values from 0 to 255"};
  if (!e.radio().set_levels(*mac, static_cast<int>(*signal), static_cast<int>(*noise))) {
    return {false, "no station " + format_mac(*mac)};
  }
  return {true, ""};
}

ControlResult add_station(Emulator& e, Args a) {
  Result<Station> station = parse_station(a[0]);
  if (!station) return {false, station.message()};
  // The address is copied out first, because the station is moved into add and the message below
  // still needs it.
  const MacAddress mac = station->address;
  if (!e.radio().add(std::move(*station)))
    return {false, "a station " + format_mac(mac) + " exists"};
  return {true, ""};
}

ControlResult remove_station(Emulator& e, Args a) {
  const auto mac = parse_mac(a[0]);
  if (!mac) return {false, "\"" + a[0] + "\" is not a station address"};
  // An address that parses but belongs to no station is an error too, so removing the same station
  // twice fails the second time.
  if (!e.radio().remove(*mac)) return {false, "no station " + format_mac(*mac)};
  return {true, ""};
}

}  // namespace rz::emu::ctl
