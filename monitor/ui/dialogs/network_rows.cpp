#include "monitor/ui/dialogs/network_rows.h"

#include "monitor/ui/dialogs/site_lists.h"
#include "platform/ui/list_view.h"

namespace rz::monitor::dialogs {
namespace {

using rz::model::HResult;
using rz::model::NetworkGroup;
using rz::model::Ref;
using rz::model::ScanEntry;

bool add_row(rz::ui::Hwnd list, NetworkGroup* group, std::u16string_view name) {
  const int row = rz::ui::list_view_insert_row(list, rz::ui::list_view_row_count(list), name);
  if (row < 0) return false;
  Ref<ScanEntry> first;
  if (group->FirstEntry(first.put()) != rz::model::S_OK || !first) return true;
  std::uint16_t capability = 0;
  first->GetCapability(&capability);
  rz::ui::list_view_set_cell(list, row, 1, network_type_text(capability));
  return true;
}

}  // namespace

void NetworkRows::clear(rz::ui::Hwnd list) {
  rz::ui::list_view_clear(list);
  shown_.clear();
  table_.reset();
  listed_groups_ = 0;
}

void NetworkRows::add_new(rz::ui::Hwnd list, rz::model::ScanTable* table) {
  if (table != table_.get()) {
    table_ = table;
    listed_groups_ = 0;
  }
  Ref<NetworkGroup> group;
  NameBuffer buffer;
  std::uint32_t index = listed_groups_;
  bool all_listed = true;
  for (HResult hr = table->SeekGroup(index, group.put()); hr == rz::model::S_OK && group;
       hr = table->NextGroup(group.put()), ++index) {
    const std::u16string_view name = group_name(group.get(), buffer);
    if (!shown_.contains(name)) {
      if (add_row(list, group.get(), name))
        shown_.emplace(name);
      else
        all_listed = false;
    }
    if (all_listed) listed_groups_ = index + 1;
  }
}

}  // namespace rz::monitor::dialogs
