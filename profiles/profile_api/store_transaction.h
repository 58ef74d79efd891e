#pragma once
// The profile calls that read and write the store do it inside one registry
// transaction each, so that other programs writing the same store (another
// rzctl, the profile editor, a second library user) cannot come in between.
// A store reads the store again inside its transaction and writes this
// process's own changes over what the others have stored since this process
// loaded: the names it changed, the settings it changed, nothing else. What
// cannot be merged is refused with nothing written.

#include <cstdint>

#include "rzapi.h"

namespace rz::profiles::api {

struct StoreOutcome {
  RZRESULT code;
  const char* check;  // nullptr on success
};

// SettingsLoad (SCOPE_PROFILE) of the current profile into the current
// record, seeing one state of the store; the record becomes the base of the
// next store.
void load_current_profile();

// The current record (its stored key text already encoded) and the name
// slots into the store. A profile inserted by RZProfileIns whose number
// another program has taken meanwhile takes the lowest number free now (the
// current number follows it); one loaded from the store that another program
// has deleted meanwhile is refused.
StoreOutcome store_current_profile();

// ProfileKeyDelete of profile n and the name list without it.
StoreOutcome delete_profile(std::uint32_t n);

}  // namespace rz::profiles::api
