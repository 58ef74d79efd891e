// Scans for networks and access points: the scan action, then the wait for
// the scan result notification, which lands in the scan store.

#include <algorithm>
#include <cstdint>

#include "api/call_frame.h"
#include "api/channel_result.h"
#include "api/export_table.h"
#include "api/library_connection.h"
#include "api/receive_data.h"
#include "api/scan_connection.h"
#include "api/scan_store.h"
#include "api/stale_notices.h"
#include "driver/requests.h"
#include "driver/uil_codes.h"
#include "rzapi.h"

namespace rz::api {
namespace {

constexpr std::uint32_t kMaxScanSsid = 32;
constexpr std::uint32_t kDesiredSsidRoom = 40;

// Whole entries in a notification of this length word; the driver may
// claim more than the record offered could hold.
std::uint32_t entries_in(std::uint16_t returned_length) {
  if (returned_length == 0) return 0;
  return (std::uint32_t{returned_length} * 2 - 2) / static_cast<std::uint32_t>(sizeof(ScanEntry));
}

StepResult scan_on_connection(std::uint32_t* Num, const RZCHAR* ssid, std::uint32_t sz) {
  if (RZScanSSIDSet(ssid, sz) != RZ_SUCCESS) {
    return {RZ_DATA_NOT_WRITEABLE, "RZScanSSIDSet (ssid, sz) != RZ_SUCCESS"};
  }
  drop_stale_notices();
  const std::int32_t started = rz::driver::adapter_action(held_adapter(), rz::driver::UIL_ACT_SCAN);
  if (map_channel_result("uil_action", started) != RZ_SUCCESS) {
    return {RZ_NOT_CONNECTED, "UILAction (UIL_ACT_SCAN) != RZ_SUCCESS"};
  }
  // No entries of an earlier scan stay readable while this one waits or
  // after it failed.
  ScanRecord& store = scan_store();
  store.head.length = 0;
  ScanRecord received{};
  const RZRESULT result =
      receive_data(&received.head, kScanRecordLength, kMailboxRecord, kScanResultsNotification);
  if (result != RZ_SUCCESS) return {result};
  const std::uint32_t reported = entries_in(received.head.length);
  store = received;
  store.head.length = static_cast<std::uint16_t>(std::min(reported, kMaxScanEntries));
  *Num = store.head.length;
  return {reported > kMaxScanEntries ? RZ_DATA_NOT_AVAILABLE : RZ_SUCCESS};
}

// "RZScanGet": a scan for the network ssid (sz characters; 0: any network).
RZRESULT scan_get(std::uint32_t* Num, const RZCHAR* ssid, std::uint32_t sz) {
  const CallFrame frame("RZScanGet");
  if (Num == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Num == NULL");
  if (ssid == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "ssid == NULL");
  if (sz > kMaxScanSsid) return frame.leave(RZ_INVALID_PARAMETER, "sz > 32");
  ScanConnection connection;
  if (!connection.usable()) return frame.leave(RZ_NOT_CONNECTED, kConnectCheck);
  const StepResult result = connection.close(scan_on_connection(Num, ssid, sz));
  return frame.leave(result.code, result.check);
}

}  // namespace
}  // namespace rz::api

using rz::api::CallFrame;

extern "C" RZRESULT RZScanNetworkGet(std::uint32_t* Num) {
  const CallFrame frame("RZScanNetworkGet");
  if (Num == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Num == NULL");
  return frame.leave(rz::api::scan_get(Num, u"", 0));
}
RZ_API_ORDINAL(RZScanNetworkGet)

// A scan for the network the card is configured for; afterwards the BSSID
// the card is connected to tells which entry is the station's own access
// point (RZScanAPResultGet).
extern "C" RZRESULT RZScanAPGet(std::uint32_t* Num) {
  const CallFrame frame("RZScanAPGet");
  if (Num == nullptr) return frame.leave(RZ_INVALID_PARAMETER, "Num == NULL");
  RZCHAR ssid[rz::api::kDesiredSsidRoom] = {};
  std::uint32_t sz = rz::api::kMaxScanSsid;
  if (RZDesiredSSIDGet(ssid, &sz) != RZ_SUCCESS) {
    return frame.leave(RZ_DATA_NOT_AVAILABLE, "RZDesiredSSIDGet (ssid, &sz) != RZ_SUCCESS");
  }
  const RZRESULT scan = rz::api::scan_get(Num, ssid, sz);
  if (RZCurrentBSSIDGet(rz::api::scan_current_bssid()) != RZ_SUCCESS) {
    return frame.leave(RZ_DATA_NOT_AVAILABLE,
                       "RZCurrentBSSIDGet (ScanCurrentBSSID) != RZ_SUCCESS");
  }
  return frame.leave(scan);
}
RZ_API_ORDINAL(RZScanAPGet)
