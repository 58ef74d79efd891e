/*
 * Reads, writes and deletes a profile's name in the registry, where the text in the profile's own
 * key decides whether the profile exists.
 */
#include "profiles/monitor_profiles.h"

#include "regaccess/reg_access.h"
#include "api/profiles/registry_layout.h"

namespace rz::profiles {

using namespace rz::regaccess;

bool MonitorProfileName(const char16_t* base_key, std::uint32_t n, TextField& out) {
  out[0] = 0;
  if (n > kLastProfile) return false;
  char16_t key[kKeyPathUnits];
  profile_key(base_key, n, key);
  // A failed read may leave text behind, so the name is emptied again.
  if (!reg_read_text(kRoot, key, kValueConfigName, out, kTextUnits)) {
    out[0] = 0;
    return false;
  }
  out[kTextUnits - 1] = 0;
  return out[0] != 0;
}

// The number is not checked here, unlike in MonitorProfileName.
void MonitorProfileNameStore(const char16_t* base_key, std::uint32_t n, const char16_t* name) {
  char16_t value[kValueNameUnits];
  char16_t key[kKeyPathUnits];
  profile_value_name(n, value);
  profile_key(base_key, n, key);
  reg_write_text(kRoot, base_key, value, name);
  reg_write_text(kRoot, key, kValueConfigName, name);
}

void MonitorProfileDelete(const char16_t* base_key, std::uint32_t n) {
  char16_t value[kValueNameUnits];
  char16_t key[kKeyPathUnits];
  profile_value_name(n, value);
  profile_key(base_key, n, key);
  // With the name emptied first, the profile no longer counts as existing even if deleting its key
  // fails.
  reg_write_text(kRoot, key, kValueConfigName, u"");
  reg_delete_tree(kRoot, key);
  reg_delete_value(kRoot, base_key, value);
}

}  // namespace rz::profiles
