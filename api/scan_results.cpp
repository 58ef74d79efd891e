// The entries of the last scan, one at a time, into the caller's
// ScanResultBuffer; for the station's own access point also its name.

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "api/ap_name.h"
#include "api/call_frame.h"
#include "api/export_table.h"
#include "api/scan_store.h"
#include "api/signal_level.h"
#include "api/typed_buffer.h"
#include "rzapi.h"

namespace rz::api {
namespace {

// What the name field says until an access point has told its name.
constexpr char kUnknownName[] = "u n k n o w n";
static_assert(sizeof kUnknownName <= sizeof(ScanResultBuffer::APName));

// The request's checks in their order: the entry number, then the buffer.
const char* request_mismatch(const ScanResultBuffer* Val, std::uint32_t Num) {
  if (scan_entry(Num) == nullptr) return "!INTERVAL (1, <=, Num, <=, APs.len)";
  return typed_buffer_mismatch(Val, RZ_BUFFER_KIND(ScanResultBuffer));
}

void fill_result(ScanResultBuffer* Val, const ScanEntry& entry) {
  Val->Channel = entry.channel;
  Val->NoiseLevel = level_to_dbm(entry.noise);
  Val->SignalLevel = level_to_dbm(entry.signal);
  Val->NoiseLevelRaw = entry.noise;
  Val->SignalLevelRaw = entry.signal;
  std::memcpy(Val->BSSID, entry.bssid, sizeof Val->BSSID);
  Val->BeaconInterval = entry.beacon_interval;
  Val->Capability = entry.capability;
  // The length comes from the air and may claim more than the entry holds.
  const std::size_t ssid_length = std::min<std::size_t>(entry.ssid_length, kSsidBytes);
  std::memcpy(Val->SSID, entry.ssid, ssid_length);
  Val->SSID[ssid_length] = 0;
  std::memcpy(Val->APName, kUnknownName, sizeof kUnknownName);
}

}  // namespace
}  // namespace rz::api

using rz::api::CallFrame;

extern "C" RZRESULT RZScanNetworkResultGet(ScanResultBuffer* Val, std::uint32_t Num) {
  const CallFrame frame("RZScanNetworkResultGet");
  if (const char* mismatch = rz::api::request_mismatch(Val, Num)) {
    return frame.leave(RZ_INVALID_PARAMETER, mismatch);
  }
  rz::api::fill_result(Val, *rz::api::scan_entry(Num));
  return frame.leave(RZ_SUCCESS);
}
RZ_API_ORDINAL(RZScanNetworkResultGet)

// Only the access point the card was connected to after the last access
// point scan is asked for its name; any other entry keeps "u n k n o w n"
// and costs no driver traffic.
extern "C" RZRESULT RZScanAPResultGet(ScanResultBuffer* Val, std::uint32_t Num) {
  const CallFrame frame("RZScanAPResultGet");
  if (const char* mismatch = rz::api::request_mismatch(Val, Num)) {
    return frame.leave(RZ_INVALID_PARAMETER, mismatch);
  }
  if (RZScanNetworkResultGet(Val, Num) != RZ_SUCCESS) {
    return frame.leave(RZ_DATA_NOT_AVAILABLE, "RZScanNetworkResultGet (Val, Num) != RZ_SUCCESS");
  }
  if (std::memcmp(Val->BSSID, rz::api::scan_current_bssid(), sizeof Val->BSSID) != 0) {
    return frame.leave(RZ_SUCCESS);
  }
  return frame.leave(rz::api::ap_name_get(Val->APName, Num));
}
RZ_API_ORDINAL(RZScanAPResultGet)
