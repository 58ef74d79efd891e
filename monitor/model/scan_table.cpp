/*
 * Sorts scan entries into groups by network name and lets callers walk the groups through one
 * cursor that all readers of the table share.
 */
#include "monitor/model/scan_table.h"

namespace rz::model {

HResult ScanTableItem::GetState(ItemState* state) {
  if (!state) return E_INVALIDARG;
  *state = kStateValid;
  return S_OK;
}

HResult ScanTableItem::FirstGroup(NetworkGroup** group) { return SeekGroup(0, group); }

HResult ScanTableItem::SeekGroup(std::uint32_t index, NetworkGroup** group) {
  cursor_ = index;
  return NextGroup(group);
}

HResult ScanTableItem::NextGroup(NetworkGroup** group) {
  if (!group) return E_INVALIDARG;
  *group = nullptr;
  if (cursor_ >= groups_.size()) return E_FAIL;
  *group = groups_[cursor_++].get();
  (*group)->AddRef();
  return S_OK;
}

void ScanTableItem::Merge(ScanEntryImpl* entry) {
  Ref<ScanEntryImpl> hold(entry);
  char16_t ssid[kGroupSsidUnits] = {};
  if (entry->GetSsid(ssid, kGroupSsidUnits) != S_OK) return;
  // The size is taken before the push, so it is the index the new group will get: with 3 groups
  // stored, a new name maps to 3. A known name keeps its index.
  const auto [found, added] = group_of_name_.try_emplace(std::u16string(ssid), groups_.size());
  if (added) groups_.push_back(Ref<NetworkGroupImpl>(new NetworkGroupImpl(ssid)));
  groups_[found->second]->Take(entry);
}

}  // namespace rz::model
