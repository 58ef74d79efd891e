#include "monitor/ui/dialogs/site_monitor_dialog.h"

#include "monitor/model/item_ref.h"
#include "monitor/ui/dialog_frame.h"
#include "monitor/ui/dialogs/site_detail_dialog.h"
#include "monitor/ui/dialogs/site_lists.h"
#include "monitor/ui/dialogs/tool_ids.h"
#include "platform/ui/list_view.h"
#include "platform/ui/screen.h"

namespace rz::monitor::dialogs {

rz::model::Ref<SiteMonitorDialog> SiteMonitorDialog::Create(rz::model::StatusBus* bus) {
  return rz::model::Ref<SiteMonitorDialog>(new SiteMonitorDialog(bus));
}

void SiteMonitorDialog::OnInit() {
  const rz::ui::Hwnd list = item(kSiteList);
  networks_.clear(list);
  add_network_columns(list);
  Subscribe({rz::model::kScanTable});
}

void SiteMonitorDialog::OnDialogItem(rz::model::StatusItem* item) {
  rz::model::ItemRef<rz::model::ScanTable> table(item);
  if (table) networks_.add_new(this->item(kSiteList), table.get());
}

void SiteMonitorDialog::OnCommand(const rz::ui::Message& m) {
  if (rz::ui::loword(m.wparam) == kSiteOpen) OpenSelected();
}

void SiteMonitorDialog::OnNotify(const rz::ui::Message& m) {
  const auto* info = reinterpret_cast<const rz::ui::NotifyInfo*>(m.lparam);
  if (!info || info->id != kSiteList) return;
  // The notification is only valid during the send; the nested dialog
  // opened below outlives it.
  const int code = info->code;
  const int row = info->row;
  if (code == rz::ui::notify::kClick) {
    Select(row);
  } else if (code == rz::ui::notify::kDblClick) {
    // Selecting first makes the double tap independent of an earlier click; outside the rows it
    // clears the selection, so nothing opens.
    Select(row);
    OpenSelected();
  }
}

// A tap outside the rows reads no text: the selection becomes empty.
void SiteMonitorDialog::Select(int row) {
  std::u16string name;
  rz::ui::list_view_cell(item(kSiteList), row, 0, &name);
  // Cut to the length group_name uses, since find_group needs an exact match.
  if (name.size() > kNetworkNameUnits - 1) name.resize(kNetworkNameUnits - 1);
  selected_ = name;
}

void SiteMonitorDialog::OpenSelected() {
  if (selected_.empty()) return;
  // This local reference keeps the dialog object alive while the modal loop runs.
  rz::model::Ref<SiteDetailDialog> detail = SiteDetailDialog::Create(bus(), selected_);
  run_modal_dialog(kSiteDetailTemplate, kSiteDetailTemplate, detail->handler(), rz::ui::active_window());
}

}  // namespace rz::monitor::dialogs
