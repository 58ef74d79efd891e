/*
 * Keeps scans going and collects what they hear in one table. StartScan writes the SSID record and
 * asks for a scan; the result comes back as a driver notice, which TakeResults merges into the
 * table, publishes and follows with the next scan. A port report also starts a scan, and the fast
 * ticks ask again when no result has come for a while. The table is created with the engine and
 * survives Detach, so a later Attach adds to the same groups.
 */
#include "monitor/model/site_monitor_engine.h"

#include "driver/ltv.h"
#include "monitor/model/driver_notice.h"
#include "monitor/model/item_ref.h"
#include "monitor/model/record_bytes.h"
#include "monitor/model/stale_notices.h"
#include "wire/record_types.h"

namespace rz::model {

namespace {

constexpr std::uint16_t kStaSupplierRange = rz::wire::rec::kStationSupRange;
constexpr std::uint16_t kDesiredSsid = rz::wire::rec::kDesiredSsid;
constexpr std::uint16_t kScanSsid = rz::wire::rec::kScanSsid;
// Station firmware whose supported range reaches this takes the scan SSID.
constexpr std::uint16_t kScanSsidFromTop = 11;
constexpr std::uint16_t kActionScan = 6;
constexpr std::size_t kRecordHeader = 4;

}  // namespace

Ref<SiteMonitorEngine> SiteMonitorEngine::Create() { return Ref<SiteMonitorEngine>(new SiteMonitorEngine()); }

SiteMonitorEngine::SiteMonitorEngine() : table_(new ScanTableItem()) {}
SiteMonitorEngine::~SiteMonitorEngine() = default;

HResult SiteMonitorEngine::Connect(ItemSink* sink) {
  if (!sink) return E_INVALIDARG;
  // Before the first result there is nothing to hand over, and the sink is not called.
  if (results_seen_ == 1) sink->OnItem(table_.get());
  return S_OK;
}

HResult SiteMonitorEngine::Attach(StatusBus* bus) {
  // Set first: agent() finds the record access through bus_.
  bus_ = bus;
  // A result queued before the dialog opened (another program's scan,
  // stopped) may list stations that are gone, and the table keeps them.
  if (Ref<AdapterAccess> access = agent()) DropStaleNotices(access.get(), kScanResultRecord);
  subscribe({kPortInfo, kDriverNotice, kTickFast});
  return S_OK;
}

HResult SiteMonitorEngine::Detach() {
  unsubscribe({kPortInfo, kDriverNotice, kTickFast});
  bus_.reset();
  return S_OK;
}

HResult SiteMonitorEngine::Provides(ItemTypeId type_id, std::int32_t* flag) {
  return answer(flag, type_id == kScanTable);
}

HResult SiteMonitorEngine::OnItem(StatusItem* item) {
  Ref<AdapterAccess> access = agent();
  if (!access || !item) return S_OK;
  ItemTypeId type = -1;
  item->GetType(&type);
  switch (type) {
    case kDriverNotice: {
      ItemRef<DriverNotice> notice(item);
      std::uint16_t record_type = 0;
      const std::uint8_t* record = nullptr;
      std::uint32_t size = 0;
      if (!notice || notice->GetRecordType(&record_type) != S_OK || record_type != kScanResultRecord)
        break;
      if (notice->GetRecord(&record) != S_OK || notice->GetRecordSize(&size) != S_OK) break;
      TakeResults(access.get(), record, size);
      break;
    }
    case kPortInfo:
      StartScan(access.get(), false);
      break;
    case kTickFast: {
      // Counts 0 and 1 pass; the third tick without a result in between repeats the scan request.
      const std::uint32_t n = tick_count_++;
      if (n > 1) {
        tick_count_ = 0;
        access->Action(kActionScan);
      }
      break;
    }
    default:
      break;
  }
  return S_OK;
}

void SiteMonitorEngine::TakeResults(AdapterAccess* agent, const std::uint8_t* record,
                                    std::size_t size) {
  // Entries by the length word, but only those the copy holds in full.
  const long claimed = (2L * record_word(record, size, 0) - 2) / static_cast<long>(kScanEntrySize);
  // Below 4 bytes the unsigned subtraction would wrap. Example: a length word of 77 claims (154 -
  // 2) / 50 = 3 entries, but 104 bytes hold (104 - 4) / 50 = 2, so 2 are merged while
  // last_entry_count_ reads 3.
  const long held = size >= kRecordHeader
                        ? static_cast<long>((size - kRecordHeader) / kScanEntrySize)
                        : 0;
  const long count = claimed < 0 ? 0 : (claimed < held ? claimed : held);
  results_seen_ = 1;
  table_->last_entry_count_ = static_cast<std::uint32_t>(claimed < 0 ? 0 : claimed);
  for (long n = 0; n < count; ++n) {
    Ref<ScanEntryImpl> entry(
        new ScanEntryImpl(record + kRecordHeader + static_cast<std::size_t>(n) * kScanEntrySize));
    table_->Merge(entry.get());
  }
  StartScan(agent, true);
}

void SiteMonitorEngine::StartScan(AdapterAccess* agent, bool publish) {
  rz::driver::LtvBuffer<17> ssid(kDesiredSsid);  // SSID length 0, 32 zero bytes
  // Just large enough for data word 4, which ends at byte 14. If the read fails, the record type
  // stays kDesiredSsid.
  std::uint8_t range[14] = {};
  if (agent->GetRecord(kStaSupplierRange, range, sizeof range) == S_OK &&
      data_word(range, sizeof range, 4) >= kScanSsidFromTop) {
    ssid.head.type = kScanSsid;
  }
  if (publish) {
    // A result has arrived, so the ticks' wait for one starts over.
    tick_count_ = 0;
    Ref<ScanTableItem> table = table_;
    if (bus_) bus_->Publish(table.get());
  }
  // Written before the action, so that the scan is asked for with this SSID already set.
  agent->PutRecord(ssid.ltv());
  agent->Action(kActionScan);
}

}  // namespace rz::model
