#pragma once
// The site monitor engine: while the Site Monitor dialog is open it keeps
// the card scanning and collects the results (notification 0xF101) into a
// ScanTable item, published after every result record.
//
// Create one per opening of the dialog, AddProvider it, RemoveProvider it
// when the dialog closes: every opening starts with an empty table.

#include <cstdint>

#include "monitor/model/provider_base.h"
#include "monitor/model/scan_table.h"

namespace rz::model {

class SiteMonitorEngine final : public ProviderBase {
 public:
  static Ref<SiteMonitorEngine> Create();

  // Hands over the table only once a result has arrived.
  HResult Connect(ItemSink* sink) override;
  HResult Attach(StatusBus* bus) override;
  HResult Detach() override;
  HResult Provides(ItemTypeId type_id, std::int32_t* flag) override;
  HResult OnItem(StatusItem* item) override;

  ScanTableItem* table() const { return table_.get(); }

 private:
  SiteMonitorEngine();
  ~SiteMonitorEngine() override;

  void TakeResults(AdapterAccess* agent, const std::uint8_t* record, std::size_t size);
  // Writes an empty scan SSID and starts a scan; with publish, the table is
  // published between reading the firmware range and writing the SSID.
  void StartScan(AdapterAccess* agent, bool publish);

  Ref<ScanTableItem> table_;
  std::uint32_t results_seen_ = 0;
  std::uint32_t tick_count_ = 0;
};

}  // namespace rz::model
