#pragma once
// The "Version Info" dialog (template 138): its list shows the lines of
// version_lines() for the newest AdapterInfo, rebuilt on every one.

#include "monitor/ui/dialogs/tool_dialog.h"
#include "platform/ui/types.h"

namespace rz::monitor::dialogs {

class VersionDialog final : public ToolDialog {
 public:
  // module holds the strings of the first line.
  static rz::model::Ref<VersionDialog> Create(rz::model::StatusBus* bus, rz::ui::Module module);

 private:
  VersionDialog(rz::model::StatusBus* bus, rz::ui::Module module) : ToolDialog(bus), module_(module) {}

  void OnInit() override;
  void OnDialogItem(rz::model::StatusItem* item) override;

  rz::ui::Module module_;
};

}  // namespace rz::monitor::dialogs
