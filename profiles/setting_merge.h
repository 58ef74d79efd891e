#pragma once
// Merging a record this process changed with the settings another process
// has stored since, row by row of the setting table: what this process
// changed wins, every other setting follows the store.

#include <cstdint>

#include "profiles/profile_record.h"

namespace rz::profiles {

// For each row of d whose write scope shares a bit with scope: when rec
// holds the same value as base (the record as this process loaded it), rec
// takes the value of fresh (the record as the store holds it now).
void SettingsMerge(SettingTableReader reader, std::uint32_t scope, const recRezonInfo& base,
                   const recRezonInfo& fresh, recRezonInfo& rec);

}  // namespace rz::profiles
