#pragma once
// The "Site Monitor" dialog (template 140): the networks the site monitor
// engine has heard, one row each with its type, rows only added while the
// dialog is open. Tapping a row selects its network; a double tap or
// "&Open" shows that network's access points (SiteDetailDialog).

#include <string>

#include "monitor/ui/dialogs/network_rows.h"
#include "monitor/ui/dialogs/tool_dialog.h"

namespace rz::monitor::dialogs {

class SiteMonitorDialog final : public ToolDialog {
 public:
  static rz::model::Ref<SiteMonitorDialog> Create(rz::model::StatusBus* bus);

  const std::u16string& selected() const { return selected_; }

 private:
  explicit SiteMonitorDialog(rz::model::StatusBus* bus) : ToolDialog(bus) {}

  void OnInit() override;
  void OnDialogItem(rz::model::StatusItem* item) override;
  void OnCommand(const rz::ui::Message& m) override;
  void OnNotify(const rz::ui::Message& m) override;
  void Select(int row);
  void OpenSelected();

  NetworkRows networks_;
  std::u16string selected_;
};

}  // namespace rz::monitor::dialogs
