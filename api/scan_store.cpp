#include "api/scan_store.h"

#include <cstring>

#include "api/library_reset.h"

namespace rz::api {
namespace {

ScanRecord g_store;
std::uint8_t g_current_bssid[kBssidBytes];

void reset_scan_store() {
  std::memset(&g_store, 0, sizeof g_store);
  std::memset(g_current_bssid, 0, sizeof g_current_bssid);
}
const ResetHook kReset{&reset_scan_store};

}  // namespace

ScanRecord& scan_store() { return g_store; }

// The count is only ever stored limited to 32; the limit here keeps a
// store that was written some other way from indexing past its entries.
std::uint32_t scan_ap_count() {
  return g_store.head.length < kMaxScanEntries ? g_store.head.length : kMaxScanEntries;
}

const ScanEntry* scan_entry(std::uint32_t num) {
  if (num < 1 || num > scan_ap_count()) return nullptr;
  return &g_store.entries[num - 1];
}

std::uint8_t* scan_current_bssid() { return g_current_bssid; }

}  // namespace rz::api
