/*
 * Keeps one network's station list current from two kinds of bus items. A scan table supplies a
 * fresh group when one matches the network's name, and a slow tick redraws from the group already
 * held. The held reference keeps that group usable between scans.
 */
#include "monitor/ui/dialogs/site_detail_dialog.h"

#include "monitor/model/item_ref.h"
#include "monitor/model/scan_table.h"
#include "monitor/ui/dialogs/site_lists.h"
#include "monitor/ui/dialogs/tool_ids.h"
#include "platform/ui/list_view.h"

namespace rz::monitor::dialogs {

rz::model::Ref<SiteDetailDialog> SiteDetailDialog::Create(rz::model::StatusBus* bus,
                                                          std::u16string network) {
  return rz::model::Ref<SiteDetailDialog>(new SiteDetailDialog(bus, std::move(network)));
}

void SiteDetailDialog::OnInit() {
  const rz::ui::Hwnd list = item(kSiteList);
  rz::ui::list_view_clear(list);
  add_access_point_columns(list);
  rz::ui::set_window_text(window(), network_);
  Subscribe({rz::model::kScanTable, rz::model::kTickSlow});
}

void SiteDetailDialog::OnDialogItem(rz::model::StatusItem* item) {
  rz::model::ItemTypeId type = -1;
  item->GetType(&type);
  if (type == rz::model::kScanTable) {
    rz::model::ItemRef<rz::model::ScanTable> table(item);
    if (!table) return;
    rz::model::Ref<rz::model::NetworkGroup> group = find_group(table.get(), network_);
    // No match leaves both the held group and the rows as they are.
    if (!group) return;
    group_ = group;
  } else if (type != rz::model::kTickSlow || !group_) {
    return;
  }
  // The parameter hides the item() method, hence the explicit this.
  fill_access_points(this->item(kSiteList), group_.get());
}

}  // namespace rz::monitor::dialogs
