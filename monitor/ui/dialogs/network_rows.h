#pragma once
// The Site Monitor's list of networks: one row per network name, rows only
// ever added, and beside them the names the rows show. A scan result's
// networks are looked up in those names rather than read back from the
// list's cells through the window system; and since a table only grows at
// its end, only the groups added since the table was last seen are looked
// at. A result costs the same whether the list holds ten rows or thousands.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "monitor/model/ref.h"
#include "monitor/model/scan_table.h"
#include "platform/ui/types.h"

namespace rz::monitor::dialogs {

class NetworkRows {
 public:
  // Deletes every row of the list, and the names with them.
  void clear(rz::ui::Hwnd list);
  // Appends a row for every network of the table that has none yet, in the
  // table's order, with its type taken from its first station.
  void add_new(rz::ui::Hwnd list, rz::model::ScanTable* table);

 private:
  // Looked up by a view of the name as read, without a string of its own.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view name) const {
      return std::hash<std::u16string_view>{}(name);
    }
  };

  // Only names whose row was inserted: a failed insert leaves the name
  // free, so the next result tries again.
  std::unordered_set<std::u16string, NameHash, std::equal_to<>> shown_;
  // The table seen last (held, so that no other table can take its
  // address) and how many of its first groups have a row.
  rz::model::Ref<rz::model::ScanTable> table_;
  std::uint32_t listed_groups_ = 0;
};

}  // namespace rz::monitor::dialogs
