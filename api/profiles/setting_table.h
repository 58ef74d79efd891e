#pragma once
// The setting table: one row per registry value of a profile or of the
// driver parameter key, tying it to a field of recRezonInfo with its scopes,
// range and default. Both readers (the API library and the station monitor)
// walk the same rows; where they differ (which rows exist, the
// "RTSThreshold" range, the default profile name) the row carries one column
// set per reader.

#include <cstddef>
#include <cstdint>
#include <span>

#include "api/profiles/profile_record.h"

namespace rz::profiles {

enum class SettingKind : std::uint8_t { kNumber, kText };

// What a text row falls back to when its value is missing or empty.
enum class TextDefault : std::uint8_t {
  kNone,           // stays empty
  kProfileName,    // "Default"
  kStoredKeyText,  // the default stored-key text (the codec's default record)
};

// The columns that may differ between the readers.
struct SettingVariant {
  bool present;       // the reader has this row at all
  std::uint32_t low;  // range, applied on load when high is nonzero
  std::uint32_t high;
  TextDefault text_default;  // text rows only
};

struct SettingRow {
  const char16_t* value_name;
  SettingKind kind;
  std::uint32_t recRezonInfo::*number;  // number rows
  TextField recRezonInfo::*text;        // text rows
  std::uint32_t read_scope;             // SCOPE_DRIVER / SCOPE_PROFILE bits; 0 never
  std::uint32_t write_scope;
  std::uint32_t default_number;  // number rows
  bool reset_by_defaults;        // ProfileDefaults resets the field
  bool skip_when_softex;         // not stored while dwSoftexPcmcia is nonzero
  SettingVariant variant[kSettingTableReaders];
};

// Every row in table order (registry values are loaded and stored in it).
std::span<const SettingRow> setting_rows();

// The variant columns of a row for one reader.
inline const SettingVariant& variant_of(const SettingRow& row, SettingTableReader d) {
  return row.variant[static_cast<std::size_t>(d)];
}

// The text a row falls back to (empty for kNone).
const char16_t* default_text(const SettingRow& row, SettingTableReader d);

}  // namespace rz::profiles
