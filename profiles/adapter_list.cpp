/*
 * Owns the process's single adapter list and walks it. A load first empties the list, then lets
 * driver discovery add entries through a callback, and selects profiles once the list is complete.
 * An empty slot after the last entry ends the walk by AdapterFirst and AdapterNext, so a freed
 * list yields no entry.
 */
#include "profiles/adapter_list.h"

#include "driver/adapter_context.h"
#include "driver/instance_walk.h"
#include "driver/os_type.h"
#include "platform/text/wide_string.h"
#include "profiles/adapter_list_state.h"
#include "profiles/adapter_profiles.h"
#include "profiles/profile_import.h"

namespace rz::adapters {

AdapterListState& adapter_list() {
  static AdapterListState list;
  return list;
}

namespace {

struct WalkContext {
  const char16_t* oem_code;
};

std::int32_t add_instance(const char16_t* instance_key, const char16_t* instance_name, void* user) {
  AdapterListState& list = adapter_list();
  // Stopping at ten entries keeps slots[10] empty as the end mark.
  if (list.count >= kMaxAdapters) return 0;
  AddAdapterEntry(instance_key, instance_name, static_cast<WalkContext*>(user)->oem_code);
  return 1;
}

}  // namespace

std::uint32_t AdapterListLoad(const char16_t* profile_base_key, const char16_t* oem_code) {
  AdapterListFree();
  AdapterListState& list = adapter_list();
  rz::driver::GetOSType(nullptr);
  // The base key must be in place before the walk, because AddAdapterEntry copies it into each new
  // entry.
  rz::text::wcopy(list.base_key, kBaseKeyUnits, profile_base_key ? profile_base_key : u"");
  list.count = 0;

  WalkContext walk{oem_code};
  rz::driver::walk_instances(add_instance, oem_code, &walk);
  list.slots[list.count] = nullptr;

  for (std::uint32_t i = 0; i < list.count && i < kMaxAdapters; ++i)
    AdapterSelectProfile(*list.slots[i], list.slots[i]->profile_number);
  // Reached without a current adapter only when no entry was fresh or present while being added.
  if (list.count > 0 && !list.current) list.current = list.slots[0];
  if (list.current && list.current->fresh) ImportDriverKeyProfiles(*list.current);
  return list.count;
}

void AdapterListFree() {
  AdapterListState& list = adapter_list();
  for (std::uint32_t i = 0; i < list.count; ++i) {
    AdapterEntry* entry = list.slots[i];
    if (!entry) continue;
    // The connection is reached through the entry, so it is closed before the entry is deleted.
    rz::driver::adapter_close(&entry->connection);
    delete entry;
    list.slots[i] = nullptr;
  }
  list.count = 0;
  list.current = nullptr;
}

AdapterEntry* CurrentAdapter() { return adapter_list().current; }

AdapterEntry* AdapterFirst() { return adapter_list().slots[0]; }

AdapterEntry* AdapterNext(const AdapterEntry* entry) {
  // The tenth entry has index 9 and reads slots[10], the empty slot, which gives null.
  if (!entry || entry->index >= kMaxAdapters) return nullptr;
  return adapter_list().slots[entry->index + 1];
}

void SetCurrentAdapter(AdapterEntry* entry) {
  AdapterListState& list = adapter_list();
  // Cleared first, so a null or unlisted entry leaves no current adapter.
  list.current = nullptr;
  for (AdapterEntry* e = AdapterFirst(); e; e = AdapterNext(e)) {
    if (e == entry) {
      list.current = entry;
      return;
    }
  }
}

rz::driver::AdapterContext* AdapterConnection(const AdapterEntry* entry) {
  return entry ? entry->connection : nullptr;
}

void AdapterConnectionSet(AdapterEntry* entry, rz::driver::AdapterContext* connection) {
  if (entry) entry->connection = connection;
}

const char16_t* AdapterInstanceKey(const AdapterEntry* entry) {
  return entry ? entry->instance_key : nullptr;
}

}  // namespace rz::adapters
