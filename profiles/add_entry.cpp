/*
 * Builds one adapter entry from its instance key: reads the fresh flag and profile number, opens
 * the connection, settles which of several instances on one device is present, and may make the
 * entry current. The entry is put in its slot early but counted last, and the steps between rely
 * on that. The caller makes sure a slot is free.
 */
#include "driver/adapter_context.h"
#include "driver/uil_codes.h"
#include "platform/text/wide_string.h"
#include "profiles/adapter_list_state.h"
#include "regaccess/reg_access.h"
#include "api/profiles/registry_layout.h"
#include "api/profiles/settings_io.h"

namespace rz::adapters {

namespace {

using rz::profiles::SettingTableReader;

bool has_device_name(const AdapterEntry& e) { return e.connection && e.connection->device_name[0]; }

// Both entries must have a connection; has_device_name is checked first for that reason.
bool same_device(const AdapterEntry& a, const AdapterEntry& b) {
  return std::u16string_view(a.connection->device_name) == std::u16string_view(b.connection->device_name);
}

// Two instances served by the same device are one card: a fresh instance
// takes the present flag from the other.
void settle_shared_device(AdapterListState& list, AdapterEntry& entry) {
  if (!has_device_name(entry)) return;
  // The new entry is not counted yet, so it is never compared with itself.
  for (std::uint32_t i = 0; i < list.count; ++i) {
    AdapterEntry& earlier = *list.slots[i];
    if (!has_device_name(earlier) || !same_device(earlier, entry)) continue;
    if (entry.fresh) {
      entry.present = 1;
      earlier.present = 0;
    }
    // When both are fresh this block has the last word and the earlier entry stays present; when
    // neither is, both flags stay as they were.
    if (earlier.fresh) {
      entry.present = 0;
      earlier.present = 1;
    }
  }
}

}  // namespace

void AddAdapterEntry(const char16_t* instance_key, const char16_t* instance_name,
                     const char16_t* oem_code) {
  AdapterListState& list = adapter_list();
  auto* entry = new AdapterEntry{};
  rz::text::wcopy(entry->instance_key, kEntryKeyUnits, instance_key);
  rz::text::wcopy(entry->profile_base_key, kEntryKeyUnits, list.base_key);
  rz::text::wcopy(entry->instance_name, kInstanceNameUnits, instance_name);
  entry->profile_number = rz::profiles::kNoProfile;
  // Stored before SetCurrentAdapter is called, which accepts only entries it finds in the slots.
  list.slots[list.count] = entry;

  std::uint32_t value = 0;
  entry->fresh = rz::regaccess::reg_read_number(rz::profiles::kRoot, instance_key,
                                                rz::profiles::kValueAPMode, &value)
                     ? 0
                     : 1;
  std::uint32_t config_type = 0;
  if (rz::regaccess::reg_read_number(rz::profiles::kRoot, instance_key,
                                     rz::profiles::kValueConfigType, &config_type)) {
    // A stored 0 and a missing value both mean profile 1; other numbers are taken as they are, so
    // 3 stays 3.
    entry->profile_number = config_type == 0 ? 1 : config_type;
  } else {
    entry->profile_number = 1;
  }

  entry->present = 0;
  const std::int32_t opened = rz::driver::adapter_open(instance_key, oem_code, &entry->connection);
  if (opened == rz::driver::UIL_SUCCESS || opened == rz::driver::UIL_ERR_IN_USE) {
    entry->present = 1;
    settle_shared_device(list, *entry);
  }

  // A fresh entry replaces the current one, so the last fresh one wins; a present entry is taken
  // only while there is none.
  if (entry->fresh) SetCurrentAdapter(entry);
  else if (entry->present && !list.current) SetCurrentAdapter(entry);

  entry->index = list.count;
  rz::profiles::ProfileDefaults(SettingTableReader::kStationMonitor, entry->profile);
  rz::profiles::IdentityLoad(instance_key, entry->profile);
  ++list.count;
}

}  // namespace rz::adapters
