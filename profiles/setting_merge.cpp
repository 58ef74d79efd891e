/*
 * A three-way merge over the setting table, comparing and copying through each row's member
 * pointer, so a new row is merged with no change here. Rows that are absent for the reader or
 * outside the scope leave rec as it was.
 */
#include "profiles/setting_merge.h"

#include <algorithm>

#include "profiles/setting_table.h"

namespace rz::profiles {
namespace {

bool same_setting(const SettingRow& row, const recRezonInfo& a, const recRezonInfo& b) {
  if (row.kind == SettingKind::kNumber) return a.*row.number == b.*row.number;
  return same_text(a.*row.text, b.*row.text);
}

void copy_setting(const SettingRow& row, const recRezonInfo& from, recRezonInfo& to) {
  if (row.kind == SettingKind::kNumber) {
    to.*row.number = from.*row.number;
    return;
  }
  // Copies the whole array, so units after the terminator move along too.
  std::copy(std::begin(from.*row.text), std::end(from.*row.text), to.*row.text);
}

}  // namespace

void SettingsMerge(SettingTableReader reader, std::uint32_t scope, const recRezonInfo& base,
                   const recRezonInfo& fresh, recRezonInfo& rec) {
  for (const SettingRow& row : setting_rows()) {
    if (!variant_of(row, reader).present || (row.write_scope & scope) == 0) continue;
    if (same_setting(row, rec, base)) copy_setting(row, fresh, rec);
  }
}

}  // namespace rz::profiles
