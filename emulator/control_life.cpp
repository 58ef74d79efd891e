// Control commands that change the life of card and driver, and time.
#include "emulator/control_handlers.h"

namespace rz::emu::ctl {
namespace {

// Card and driver steps report why they could not be taken.
ControlResult life_step(Emulator& e, Status (Emulator::*step)()) {
  // The step is a pointer to a member function, which lets commands that differ only in the
  // Emulator method they call share this conversion to a ControlResult.
  const Status done = (e.*step)();
  return {done.ok(), done ? std::string() : done.message()};
}

}  // namespace

ControlResult advance(Emulator& e, Args a) {
  // The limit is the largest 32-bit value, so the cast below loses nothing.
  const auto ms = parse_number(a[0], 0xFFFFFFFFu);
  if (!ms) return {false, "\"" + a[0] + "\" is not a number of milliseconds"};
  if (!e.advance(static_cast<std::uint32_t>(*ms))) {
    return {false, "the emulator runs on real time; start it with --virtual-time to advance"};
  }
  // The answer is the emulated time after the step, not the distance moved.
  return {true, std::to_string(e.now())};
}

ControlResult eject(Emulator& e, Args) { return life_step(e, &Emulator::eject); }
ControlResult insert(Emulator& e, Args) { return life_step(e, &Emulator::insert); }
ControlResult unload(Emulator& e, Args) { return life_step(e, &Emulator::unload); }
ControlResult load(Emulator& e, Args) { return life_step(e, &Emulator::load); }

ControlResult hold(Emulator& e, Args) {
  if (!e.driver().sessions().hold_for_control()) {
    return {false,
            "device " + std::to_string(*e.driver().sessions().holder()) + " holds the driver"};
  }
  return {true, ""};
}

ControlResult release(Emulator& e, Args) {
  if (!e.driver().sessions().release_for_control()) {
    return {false, "the control interface does not hold the driver"};
  }
  return {true, ""};
}

ControlResult incompatible(Emulator& e, Args a) {
  struct Name {
    const char* name;
    Incompatibility bit;
  };
  // The same names appear in the status view's table and in the help and completion words of the
  // command table; a new flag has to be added in each, and the command's maximum of 4 arguments
  // raised.
  static constexpr Name kNames[] = {{"driver-range", Incompatibility::kDriverRange},
                                    {"driver-identity", Incompatibility::kDriverIdentity},
                                    {"station-firmware", Incompatibility::kStation},
                                    {"primary-firmware", Incompatibility::kPrimary}};
  // Starts from the flags already set, so calls add up: "driver-range" now and "station-firmware"
  // later leave both set. Naming a flag twice changes nothing.
  std::uint8_t mask = e.incompatible();
  for (const std::string& what : a) {
    const Name* found = nullptr;
    for (const Name& n : kNames) {
      if (what == n.name) found = &n;
    }
    if (!found) {
      return {false, "\"" + what +
                         "\" is not driver-range, driver-identity, station-firmware or "
                         "primary-firmware"};
    }
    mask = static_cast<std::uint8_t>(mask | static_cast<std::uint8_t>(found->bit));
  }
  // Reached only when every name was known; one unknown word leaves the emulator's flags
  // untouched.
  e.set_incompatible(mask);
  return {true, ""};
}

ControlResult compatible(Emulator& e, Args) {
  e.set_incompatible(0);
  return {true, ""};
}

ControlResult quit(Emulator& e, Args) {
  // Only requests the stop and then returns, so the caller still gets a result it can send as the
  // reply.
  e.request_stop();
  return {true, ""};
}

}  // namespace rz::emu::ctl
