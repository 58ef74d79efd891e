#include "api/profiles/settings_io.h"

#include <algorithm>

#include "driver/os_type.h"
#include "platform/text/wide_format.h"
#include "platform/text/wide_string.h"
#include "regaccess/reg_access.h"
#include "api/profiles/registry_layout.h"
#include "api/profiles/setting_table.h"

namespace rz::profiles {
namespace {

using namespace rz::regaccess;

// Only the device's own OS takes 32-bit values; while the OS type is unknown
// (also before any detection) numbers go in as decimal text.
bool numbers_as_dword() { return rz::driver::current_os_type() == rz::driver::OS_WINCE; }

bool in_request(std::uint32_t row_scope, std::uint32_t request) {
  return (row_scope & request) != 0;
}

// A row lives in the profile's key only when it is purely a profile setting
// and the request is not an activation, which puts everything in the driver key.
const char16_t* key_for(std::uint32_t row_scope, std::uint32_t request, const char16_t* driver_key,
                        const char16_t* profile_key_path) {
  return (row_scope == SCOPE_PROFILE && request != SCOPE_ACTIVE) ? profile_key_path : driver_key;
}

void load_number(const SettingRow& row, const SettingVariant& v, const char16_t* key,
                 recRezonInfo& rec) {
  // A failed read leaves the default in place.
  std::uint32_t value = row.default_number;
  reg_read_number(kRoot, key, row.value_name, &value);
  if (v.high != 0 && (value < v.low || value > v.high)) value = row.default_number;
  rec.*row.number = value;
}

void load_text(const SettingRow& row, SettingTableReader d, const char16_t* key, recRezonInfo& rec) {
  TextField& field = rec.*row.text;
  if (!reg_read_text(kRoot, key, row.value_name, field, kTextUnits)) field[0] = 0;
  // A value stored without its terminator (or as a number) must not run on.
  field[kTextUnits - 1] = 0;
  if (field[0] == 0) rz::text::wcopy(field, kTextUnits, default_text(row, d));
}

void store_number(const SettingRow& row, const char16_t* key, const recRezonInfo& rec) {
  const std::uint32_t value = rec.*row.number;
  if (numbers_as_dword()) {
    reg_write_number(kRoot, key, row.value_name, value);
    return;
  }
  char16_t text[16];
  rz::text::wformat(text, std::size(text), u"%lu", static_cast<unsigned long>(value));
  reg_write_text(kRoot, key, row.value_name, text);
}

}  // namespace

void SettingsLoad(SettingTableReader d, std::uint32_t scope, const char16_t* driver_key,
                  const char16_t* base_key, std::uint32_t number, recRezonInfo& rec) {
  char16_t profile_path[kKeyPathUnits];
  profile_key(base_key, number, profile_path);
  for (const SettingRow& row : setting_rows()) {
    const SettingVariant& v = variant_of(row, d);
    if (!v.present || !in_request(row.read_scope, scope)) continue;
    const char16_t* key = key_for(row.read_scope, scope, driver_key, profile_path);
    if (row.kind == SettingKind::kNumber) {
      load_number(row, v, key, rec);
    } else {
      load_text(row, d, key, rec);
    }
  }
}

void SettingsStore(SettingTableReader d, std::uint32_t scope, const char16_t* driver_key,
                   const char16_t* base_key, std::uint32_t number, const recRezonInfo& rec) {
  char16_t profile_path[kKeyPathUnits];
  profile_key(base_key, number, profile_path);
  for (const SettingRow& row : setting_rows()) {
    if (!variant_of(row, d).present || !in_request(row.write_scope, scope)) continue;
    const char16_t* key = key_for(row.write_scope, scope, driver_key, profile_path);
    if (row.kind == SettingKind::kText) {
      if (row.skip_when_softex && rec.dwSoftexPcmcia != 0) continue;
      reg_write_text(kRoot, key, row.value_name, rec.*row.text);
    } else {
      store_number(row, key, rec);
    }
  }
}

void ProfileDefaults(SettingTableReader d, recRezonInfo& rec) {
  for (const SettingRow& row : setting_rows()) {
    if (!variant_of(row, d).present || !row.reset_by_defaults) continue;
    if (row.kind == SettingKind::kNumber) {
      rec.*row.number = row.default_number;
    } else {
      TextField& field = rec.*row.text;
      std::fill(std::begin(field), std::end(field), char16_t{0});
      rz::text::wcopy(field, kTextUnits, default_text(row, d));
    }
  }
}

void IdentityLoad(const char16_t* driver_key, recRezonInfo& rec) {
  // reg_read_text leaves the field as it was when the name is missing.
  reg_read_text(kRoot, kIdentKey, kValueIdentName, rec.szOwnName, kTextUnits);
  rec.szOwnName[kTextUnits - 1] = 0;
  reg_read_number(kRoot, driver_key, kValueDriverVariant, &rec.dwDriverVariant);
  reg_read_number(kRoot, driver_key, kValueDriverMajor, &rec.dwDriverMajor);
  reg_read_number(kRoot, driver_key, kValueDriverMinor, &rec.dwDriverMinor);
  reg_read_number(kRoot, driver_key, kValueConfigured, &rec.dwConfigured);
}

}  // namespace rz::profiles
