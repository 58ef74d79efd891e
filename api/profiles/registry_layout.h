#pragma once
// Keys and value names of the profile store and of the driver parameter key.
// All keys lie below the local-machine root.

#include <cstdint>

#include "platform/registry/registry.h"
#include "api/profiles/profile_record.h"

namespace rz::profiles {

inline constexpr rz::reg::HKey kRoot = rz::reg::kLocalMachine;

// The profile base key: the list values "Config01".."Config14" and
// "Cur_conf"; each profile's settings in the subkey of its list value name.
inline constexpr char16_t kProfileBaseKey[] = u"Software\\Wireless LAN\\Driver";
// The device's name lives here as "Name": the key \Ident of the root, named
// like every other key here relative to the root (the registry layer takes
// no leading backslash).
inline constexpr char16_t kIdentKey[] = u"Ident";

inline constexpr char16_t kValueCurConf[] = u"Cur_conf";
inline constexpr char16_t kValueConfigType[] = u"ConfigType";
inline constexpr char16_t kValueConfigName[] = u"ConfigName";
inline constexpr char16_t kValueIdentName[] = u"Name";
inline constexpr char16_t kValueDriverVariant[] = u"DriverVariant";
inline constexpr char16_t kValueDriverMajor[] = u"DriverMajor";
inline constexpr char16_t kValueDriverMinor[] = u"DriverMinor";
inline constexpr char16_t kValueConfigured[] = u"Configured";
inline constexpr char16_t kValueDriverEnable[] = u"DriverEnable";
inline constexpr char16_t kValueAPMode[] = u"APMode";

inline constexpr char16_t kDefaultProfileName[] = u"Default";
inline constexpr char16_t kDeletedProfileName[] = u"CONFIG DELETED";

// Room for "Config14" and for "<key of up to 255 units>\Config14".
inline constexpr std::size_t kValueNameUnits = 16;
inline constexpr std::size_t kKeyPathUnits = kTextUnits + kValueNameUnits;

// "Config%02d": the list value of profile n (and the name of its subkey).
void profile_value_name(std::uint32_t n, char16_t (&out)[kValueNameUnits]);
// "%s\Config%02d": the key of profile n below base_key.
void profile_key(const char16_t* base_key, std::uint32_t n, char16_t (&out)[kKeyPathUnits]);

}  // namespace rz::profiles
