#include "api/profiles/profile_list.h"

#include <algorithm>

#include "platform/text/wide_string.h"
#include "regaccess/reg_access.h"
#include "api/profiles/registry_layout.h"

namespace rz::profiles {
namespace {

using namespace rz::regaccess;

void clear(TextField& field) { std::fill(std::begin(field), std::end(field), char16_t{0}); }

bool all_slots_empty(const ProfileList& list) {
  for (std::uint32_t n = kFirstProfile; n <= kLastProfile; ++n) {
    if (list.slots[n][0] != 0) return false;
  }
  return true;
}

void copy_slots(const TextField (&from)[kNameSlots], TextField (&to)[kNameSlots]) {
  for (std::uint32_t n = 0; n < kNameSlots; ++n) {
    std::copy(std::begin(from[n]), std::end(from[n]), to[n]);
  }
}

void store_current_number(const char16_t* driver_key, const char16_t* base_key, std::uint32_t n) {
  reg_write_number(kRoot, driver_key, kValueConfigType, n);
  reg_write_number(kRoot, base_key, kValueCurConf, n);
}

}  // namespace

void ProfileListLoad(const char16_t* driver_key, const char16_t* base_key, ProfileList& list) {
  reg_read_number(kRoot, driver_key, kValueConfigType, &list.current);
  if (list.current >= kNoProfile) list.current = kFirstProfile;

  // The names as the store holds them now: a profile another program
  // deleted since the last load must not stay listed.
  ProfileNamesRead(base_key, list.slots);
  copy_slots(list.slots, list.stored);

  if (all_slots_empty(list)) {
    rz::text::wcopy(list.slots[kFirstProfile], kTextUnits, kDefaultProfileName);
    list.current = kFirstProfile;
    store_current_number(driver_key, base_key, kFirstProfile);
  }
}

void ProfileListStore(const char16_t* driver_key, const char16_t* base_key,
                      const ProfileList& list) {
  store_current_number(driver_key, base_key, list.current);
  for (std::uint32_t n = kFirstProfile; n <= kLastProfile; ++n) {
    char16_t name[kValueNameUnits];
    profile_value_name(n, name);
    if (list.slots[n][0] != 0) {
      reg_write_text(kRoot, base_key, name, list.slots[n]);
    } else {
      reg_delete_value(kRoot, base_key, name);
    }
  }
}

void ProfileNamesRead(const char16_t* base_key, TextField (&names)[kNameSlots]) {
  clear(names[0]);
  for (std::uint32_t n = kFirstProfile; n <= kLastProfile; ++n) {
    char16_t name[kValueNameUnits];
    profile_value_name(n, name);
    clear(names[n]);
    if (!reg_read_text(kRoot, base_key, name, names[n], kTextUnits)) clear(names[n]);
    names[n][kTextUnits - 1] = 0;
  }
}

void ProfileListMerge(const char16_t* driver_key, const char16_t* base_key, ProfileList& list,
                      std::uint32_t own) {
  TextField now[kNameSlots];
  ProfileNamesRead(base_key, now);
  for (std::uint32_t n = kFirstProfile; n <= kLastProfile; ++n) {
    if (n == own) continue;
    // A name of this process that another program has not touched since
    // stays; a name another program stored meanwhile wins over one this
    // process has only in memory.
    const bool changed_here = !same_text(list.slots[n], list.stored[n]);
    const bool changed_there = !same_text(now[n], list.stored[n]);
    if (changed_here && !changed_there) continue;
    std::copy(std::begin(now[n]), std::end(now[n]), list.slots[n]);
  }
  ProfileListStore(driver_key, base_key, list);
  copy_slots(list.slots, list.stored);
}

void ProfileKeyDelete(const char16_t* base_key, std::uint32_t n, ProfileList& list,
                      recRezonInfo& rec) {
  if (n < kNameSlots) clear(list.slots[n]);
  if (n == list.current) {
    clear(rec.szConfigName);
    rz::text::wcopy(rec.szConfigName, kTextUnits, kDeletedProfileName);
  }
  char16_t key[kKeyPathUnits];
  profile_key(base_key, n, key);
  reg_write_text(kRoot, key, kValueConfigName, kDeletedProfileName);
  reg_delete_tree(kRoot, key);
}

}  // namespace rz::profiles
