/*
 * Keeps one network's name and its stations, one entry per BSSID. Take refreshes the entry already
 * held for a BSSID or appends a new one. The cursor calls hand entries out by index, so a station
 * appended during an iteration is still reached by it.
 */
#include "monitor/model/network_group.h"

#include <cstring>

#include "monitor/model/record_bytes.h"

namespace rz::model {

NetworkGroupImpl::NetworkGroupImpl(const char16_t* ssid) {
  // Stops one unit short of the array, so the zero left by the member initializer always ends the
  // name.
  for (std::size_t i = 0; i + 1 < kGroupSsidUnits && ssid[i]; ++i) ssid_[i] = ssid[i];
}

HResult NetworkGroupImpl::GetSsid(char16_t* text, std::uint32_t size) {
  if (!text) return E_INVALIDARG;
  std::size_t i = 0;
  for (; i < size && i < kGroupSsidUnits && ssid_[i]; ++i) text[i] = ssid_[i];
  if (i < size) text[i] = 0;
  return S_OK;
}

HResult NetworkGroupImpl::FirstEntry(ScanEntry** entry) {
  cursor_ = 0;
  return NextEntry(entry);
}

HResult NetworkGroupImpl::NextEntry(ScanEntry** entry) {
  if (!entry) return E_INVALIDARG;
  *entry = nullptr;
  if (cursor_ >= entries_.size()) return E_FAIL;
  *entry = entries_[cursor_++].get();
  (*entry)->AddRef();
  return S_OK;
}

bool NetworkGroupImpl::Take(ScanEntryImpl* entry) {
  std::uint8_t bssid[kMacSize];
  if (entry->GetBssid(bssid, kMacSize) != S_OK) return false;
  for (auto& known : entries_) {
    if (std::memcmp(known->bssid(), bssid, kMacSize) == 0) {
      known->Update(entry->raw());
      return true;
    }
  }
  entries_.push_back(Ref<ScanEntryImpl>(entry));
  return true;
}

}  // namespace rz::model
