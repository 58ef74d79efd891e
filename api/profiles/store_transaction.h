#pragma once
// The profile calls that read and write the store do it inside one registry
// transaction each, so that other programs writing the same store (another
// rzctl, the profile editor, a second library user) cannot come in between.
// A store reads the list of names again inside its transaction and keeps
// what the others stored in it meanwhile, with this process's own names on
// top; the current profile's record is written whole, as this process loaded
// and changed it (for one profile the last writer wins). Refused, with
// nothing written: an inserted profile that finds no free number, and a
// transaction that does not begin or commit.

#include <cstdint>

#include "rzapi.h"

namespace rz::profiles::api {

struct StoreOutcome {
  RZRESULT code;
  const char* check;  // nullptr on success
};

// SettingsLoad (SCOPE_PROFILE) of the current profile into the current
// record, seeing one state of the store.
void load_current_profile();

// The current record (its stored key text already encoded) and the name
// slots into the store. A profile inserted by RZProfileIns whose number
// another program has taken meanwhile takes the lowest number free now (the
// current number follows it); one that another program deleted meanwhile is
// stored again under its number.
StoreOutcome store_current_profile();

// SettingsStore (SCOPE_ACTIVE) of the current record into the driver
// parameter key, all of it at once: a reader sees the configuration before
// or after, never a mix. The last activation wins.
StoreOutcome store_active_configuration();

// SettingsLoad (SCOPE_ACTIVE) from the driver parameter key into the current
// record, seeing one activation whole.
void load_active_configuration();

// ProfileKeyDelete of profile n and the name list without it.
StoreOutcome delete_profile(std::uint32_t n);

}  // namespace rz::profiles::api
