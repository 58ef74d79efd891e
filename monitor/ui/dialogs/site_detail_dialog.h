#pragma once
// The access point list of one network (template 141, titled with the
// network's name): one row per station of the group last matched in a
// ScanTable, rebuilt on every ScanTable and every TickSlow, so a network
// that scans no longer report keeps its last known rows.

#include <string>

#include "monitor/model/network_group.h"
#include "monitor/ui/dialogs/tool_dialog.h"

namespace rz::monitor::dialogs {

class SiteDetailDialog final : public ToolDialog {
 public:
  static rz::model::Ref<SiteDetailDialog> Create(rz::model::StatusBus* bus, std::u16string network);

 private:
  SiteDetailDialog(rz::model::StatusBus* bus, std::u16string network)
      : ToolDialog(bus), network_(std::move(network)) {}

  void OnInit() override;
  void OnDialogItem(rz::model::StatusItem* item) override;

  std::u16string network_;
  rz::model::Ref<rz::model::NetworkGroup> group_;
};

}  // namespace rz::monitor::dialogs
