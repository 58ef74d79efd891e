#pragma once
// The API library's list of profile names: one slot per profile number and
// the current profile number, kept in step with the list values
// "Config01".."Config14" of the profile base key and with "ConfigType" in
// the driver parameter key.

#include <cstdint>

#include "api/profiles/profile_record.h"

namespace rz::profiles {

struct ProfileList {
  std::uint32_t current;        // current profile number; 0 until a list has been loaded
  TextField slots[kNameSlots];  // slot n: name of profile n; slot 0 is never used
  // The slots as this process last read them from the store or wrote them
  // there: a slot that differs from its copy here holds a change of this
  // process; the others follow the store.
  TextField stored[kNameSlots];
};

// Reads "ConfigType" (15 or more becomes 1; a missing one leaves the number
// as it was) and the names (a missing one empties its slot). A store
// without any name gets profile 1 "Default" in memory and "ConfigType" =
// "Cur_conf" = 1 in the registry; "Config01" waits for the next store.
void ProfileListLoad(const char16_t* driver_key, const char16_t* base_key, ProfileList& list);

// Writes the current number as "ConfigType" and "Cur_conf", every non-empty
// slot as its list value, and removes the list values of empty slots.
void ProfileListStore(const char16_t* driver_key, const char16_t* base_key,
                      const ProfileList& list);

// Reads the list values as they are in the store now, a missing one as empty.
void ProfileNamesRead(const char16_t* base_key, TextField (&names)[kNameSlots]);

// ProfileListStore of the list as the store holds it now with this
// process's own changes on top: slot own keeps whatever it holds (the
// profile being written), a slot this process changed keeps its value
// unless another program stored that slot meanwhile, every other slot takes
// the stored name. Run it inside a registry transaction, so that nothing comes
// in between the read and the writes. Afterwards slots and stored agree.
void ProfileListMerge(const char16_t* driver_key, const char16_t* base_key, ProfileList& list,
                      std::uint32_t own);

// Removes profile n: empties its slot, renames the current record when n is
// the current profile, marks its key "CONFIG DELETED" (so a key that cannot
// be removed is recognisably dead) and deletes the key. The caller then
// stores the list, which removes the list value.
void ProfileKeyDelete(const char16_t* base_key, std::uint32_t n, ProfileList& list,
                      recRezonInfo& rec);

}  // namespace rz::profiles
