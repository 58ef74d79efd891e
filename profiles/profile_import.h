#pragma once
// Moving the profiles placed into a fresh driver key ("Config%02d" subkeys
// of the instance key) into the profile store.

#include "profiles/adapter_entry.h"

namespace rz::adapters {

// For each profile of current's instance key whose name the store does not
// have: it becomes the lowest free profile of the store, with all its
// settings, and leaves the driver key. Profiles whose names the store
// already has stay in the driver key. With no free number left the import
// stops: the store's profiles are never overwritten, and the remaining
// driver-key profiles stay where they are. current's profile number is kept.
// All of it is one registry transaction: when that fails, nothing moves.
void ImportDriverKeyProfiles(AdapterEntry& current);

}  // namespace rz::adapters
