#include "monitor/ui/dialogs/version_dialog.h"

#include "monitor/model/item_ref.h"
#include "monitor/ui/dialogs/tool_ids.h"
#include "monitor/ui/dialogs/version_lines.h"
#include "platform/ui/list_box.h"

namespace rz::monitor::dialogs {

rz::model::Ref<VersionDialog> VersionDialog::Create(rz::model::StatusBus* bus, rz::ui::Module module) {
  return rz::model::Ref<VersionDialog>(new VersionDialog(bus, module));
}

// The bus hands over the current AdapterInfo at once, so the list fills
// during the subscription.
void VersionDialog::OnInit() { Subscribe({rz::model::kAdapterInfo}); }

void VersionDialog::OnDialogItem(rz::model::StatusItem* item) {
  rz::model::ItemRef<rz::model::AdapterInfo> info(item);
  if (!info) return;
  const rz::ui::Hwnd list = this->item(kVersionList);
  rz::ui::list_box_clear(list);
  for (const std::u16string& line : version_lines(info.get(), module_)) rz::ui::list_box_add(list, line);
}

}  // namespace rz::monitor::dialogs
