/*
 * Opens or creates the instance's parameter key and writes four numbers into it one after the
 * other.
 */
#include "emulator/driver_registration.h"

#include "emulator/driver_settings.h"
#include "emulator/registry_values.h"
#include "platform/text/wide_string.h"

namespace rz::emu {

Status register_instance(int instance, std::uint32_t bus_type, const Identity& driver) {
  const std::u16string path = parameter_key_path(instance);
  auto key = RegistryKey::open(path, true);
  if (!key) return Error{"cannot create registry key " + rz::text::to_utf8(path)};
  struct Value {
    const char16_t* name;
    std::uint32_t value;
  };
  const Value values[] = {{u"BusType", bus_type},
                          {u"DriverVariant", driver.variant},
                          {u"DriverMajor", driver.major},
                          {u"DriverMinor", driver.minor}};
  // Stops at the first failure and leaves the earlier values in place: if DriverMajor cannot be
  // written, BusType and DriverVariant are already in the key and DriverMinor is not tried.
  for (const Value& v : values) {
    if (!key->set_number(v.name, v.value)) {
      return Error{"cannot write " + rz::text::to_utf8(v.name) + " into " + rz::text::to_utf8(path)};
    }
  }
  return {};
}

}  // namespace rz::emu
