#pragma once
// The process's adapter list, shared by the files of this folder.

#include <cstdint>

#include "profiles/adapter_entry.h"
#include "profiles/adapter_list.h"

namespace rz::adapters {

struct AdapterListState {
  AdapterEntry* slots[kMaxAdapters + 1] = {};  // entries, then an empty slot
  std::uint32_t count = 0;
  AdapterEntry* current = nullptr;
  char16_t base_key[kBaseKeyUnits] = {};
};

AdapterListState& adapter_list();

// Adds the entry of one driver instance found by discovery, with the present
// and fresh rules, and makes it current when they say so.
void AddAdapterEntry(const char16_t* instance_key, const char16_t* instance_name,
                     const char16_t* oem_code);

}  // namespace rz::adapters
