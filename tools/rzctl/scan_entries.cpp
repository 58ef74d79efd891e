/*
 * Runs a scan, then copies each result the library hands back into a ScanEntry. read_scan looks up
 * the connected access point once, after the scan, and compares its BSSID with each entry's.
 * Without a usable link no entry is marked current.
 */
#include "tools/rzctl/scan_entries.h"

#include <algorithm>
#include <cstring>

namespace rzctl {
namespace {

ScanEntry entry_of(const ScanResultBuffer& b) {
  ScanEntry e;
  // An SSID that fills the whole array has no terminating zero, so the length is bounded by the
  // array.
  e.ssid.assign(b.SSID, strnlen(b.SSID, sizeof b.SSID));
  std::copy(std::begin(b.BSSID), std::end(b.BSSID), e.bssid.begin());
  e.channel = b.Channel;
  e.signal_dbm = b.SignalLevel;
  e.noise_dbm = b.NoiseLevel;
  e.capability = b.Capability;
  e.beacon_interval = b.BeaconInterval;
  return e;
}

// The access point the card is connected to, if any.
std::optional<Mac> current_access_point() {
  std::int32_t port = -1;
  Mac bssid{};
  if (RZPortStatusGet(&port) != RZ_SUCCESS || (port != 4 && port != 6)) return std::nullopt;
  if (RZCurrentBSSIDGet(bssid.data()) != RZ_SUCCESS) return std::nullopt;
  return bssid;
}

}  // namespace

const char* type_of(std::uint32_t capability) {
  if (capability & kCapPeerToPeer) return "peer";
  if (capability & kCapInfrastructure) return "access point";
  return "unknown";
}

RZRESULT read_scan(std::vector<ScanEntry>* out, bool* full) {
  out->clear();
  if (full) *full = false;
  std::uint32_t count = 0;
  if (const RZRESULT rc = RZScanNetworkGet(&count); rc != RZ_SUCCESS) return rc;
  if (full) *full = count >= kScanEntryLimit;
  const std::optional<Mac> current = current_access_point();
  // Results are numbered from 1. One that cannot be read is skipped, so *out can hold fewer than
  // count entries.
  for (std::uint32_t i = 1; i <= count; ++i) {
    ScanResultBuffer b{};
    b.TS = {ScanResultBufferType, sizeof b};
    if (RZScanNetworkResultGet(&b, i) != RZ_SUCCESS) continue;
    ScanEntry e = entry_of(b);
    e.current = current && e.bssid == *current;
    out->push_back(e);
  }
  return RZ_SUCCESS;
}

}  // namespace rzctl
