#pragma once
// ScanTable (type 9): the networks the site monitor has heard since its
// dialog opened, grouped by network name in the order first heard. Nothing
// is ever removed. Its state always reads 0: every publish is new data.

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "monitor/model/item_base.h"
#include "monitor/model/network_group.h"

namespace rz::model {

class ScanTable : public StatusItem {
 public:
  static constexpr ItemTypeId kTypeId = kScanTable;
  // Cursor iteration, as NetworkGroup's FirstEntry/NextEntry.
  virtual HResult FirstGroup(NetworkGroup** group) = 0;
  virtual HResult NextGroup(NetworkGroup** group) = 0;
  // FirstGroup from the group at index instead (0: FirstGroup). Groups are
  // only ever appended, so a reader that has been through a table's first
  // groups can go on from the ones added since.
  virtual HResult SeekGroup(std::uint32_t index, NetworkGroup** group) = 0;
};

class ScanTableItem final : public ItemBase<ScanTable> {
 public:
  ScanTableItem() : ItemBase(kTypeId) {}

  HResult GetState(ItemState* state) override;
  HResult FirstGroup(NetworkGroup** group) override;
  HResult NextGroup(NetworkGroup** group) override;
  HResult SeekGroup(std::uint32_t index, NetworkGroup** group) override;

  // Puts the entry into the group of its network name, or into a new group
  // named after it. An entry that gives no name is dropped. The name is
  // converted once and found by its index, whatever the number of groups.
  void Merge(ScanEntryImpl* entry);

  std::size_t group_count() const { return groups_.size(); }
  std::uint32_t last_entry_count_ = 0;

 private:
  std::vector<Ref<NetworkGroupImpl>> groups_;
  std::unordered_map<std::u16string, std::size_t> group_of_name_;  // index into groups_
  std::size_t cursor_ = 0;
};

}  // namespace rz::model
