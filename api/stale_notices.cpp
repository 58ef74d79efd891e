#include "api/stale_notices.h"

#include "api/library_connection.h"
#include "api/receive_data.h"
#include "api/scan_store.h"
#include "driver/requests.h"
#include "driver/uil_codes.h"

namespace rz::api {

void drop_stale_notices() {
  // Room for the largest notification read here, though a shorter offer
  // would do: a read takes the notification whatever length it reports.
  ScanRecord record;
  for (int n = 0; n < kMaxStaleNotices; ++n) {
    record.head.length = kScanRecordLength;
    record.head.type = kMailboxRecord;
    if (rz::driver::adapter_get(held_adapter(), &record.head) != rz::driver::UIL_SUCCESS) return;
    if (record.head.type == kMailboxRecord) return;
  }
}

}  // namespace rz::api
