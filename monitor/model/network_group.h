#pragma once
// The stations of a scan table that announce one network name, in the
// order first heard.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "monitor/model/ref.h"
#include "monitor/model/scan_entry.h"

namespace rz::model {

inline constexpr std::size_t kGroupSsidUnits = 34;

class NetworkGroup : public Unknown {
 public:
  // Copies at most size characters of the name (a full buffer is not
  // terminated).
  virtual HResult GetSsid(char16_t* text, std::uint32_t size) = 0;
  // Cursor iteration: FirstEntry restarts at the first station. Each call
  // clears *entry, then returns the next station AddRef'd, or E_FAIL at the
  // end.
  virtual HResult FirstEntry(ScanEntry** entry) = 0;
  virtual HResult NextEntry(ScanEntry** entry) = 0;
};

class NetworkGroupImpl final : public Object<NetworkGroup> {
 public:
  explicit NetworkGroupImpl(const char16_t* ssid);

  HResult GetSsid(char16_t* text, std::uint32_t size) override;
  HResult FirstEntry(ScanEntry** entry) override;
  HResult NextEntry(ScanEntry** entry) override;

  // Adds an entry that announces this network: a station already listed
  // (same BSSID) takes the entry's values; a new one is appended. false when
  // the entry gives no BSSID.
  bool Take(ScanEntryImpl* entry);

 private:
  std::vector<Ref<ScanEntryImpl>> entries_;
  char16_t ssid_[kGroupSsidUnits] = {};
  std::size_t cursor_ = 0;
};

}  // namespace rz::model
