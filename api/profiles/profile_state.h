#pragma once
// The API library's profile state: one current profile record, the current
// profile number and the name slots, and the enabled-flag copy that
// RZCurrentProfileEncryptionSet builds the key record's enabled field from.
// Process-wide, zeroed at load, never freed, unlocked (callers serialise).

#include <cstdint>

#include "api/profiles/profile_list.h"
#include "api/profiles/profile_record.h"

namespace rz::profiles::api {

inline constexpr SettingTableReader kTableReader = SettingTableReader::kApiLibrary;

struct ProfileApiState {
  recRezonInfo rec;
  ProfileList list;  // list.current is the current profile number
  std::uint16_t enabled_copy;
  // The current number came from RZProfileIns and is not stored yet.
  bool inserted;
};

ProfileApiState& state();

// The driver parameter key (as the last initialisation built it) and the
// profile base key.
const char16_t* driver_key();
const char16_t* base_key();

// A profile handle is a profile number 1..14.
inline bool ValidHandle(std::uint32_t h) { return h >= kFirstProfile && h <= kLastProfile; }

// ProfileDefaults on the current record, and the key record set to the one
// that the default stored text describes. Left alone, the key record would
// keep the keys of whatever profile was loaded before (and a fresh record
// none at all), and the next store would write those into the new profile.
void reset_current_record();

// The name of profile h. The current record's name wins over the slot: when h
// is the current profile and its record carries a name, that name is copied
// into the slot first (so a renamed profile shows its new name before it is
// stored). Empty for a number above 14.
const char16_t* profile_name(std::uint32_t h);

}  // namespace rz::profiles::api
