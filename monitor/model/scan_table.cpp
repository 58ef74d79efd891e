#include "monitor/model/scan_table.h"

namespace rz::model {

HResult ScanTableItem::GetState(ItemState* state) {
  if (!state) return E_INVALIDARG;
  *state = kStateValid;
  return S_OK;
}

HResult ScanTableItem::FirstGroup(NetworkGroup** group) {
  cursor_ = 0;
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
  for (auto& group : groups_)
    if (group->Take(entry)) return;
  char16_t ssid[kGroupSsidUnits];
  if (entry->GetSsid(ssid, kGroupSsidUnits) != S_OK) return;
  Ref<NetworkGroupImpl> group(new NetworkGroupImpl(ssid));
  groups_.push_back(group);
  group->Take(entry);
}

}  // namespace rz::model
