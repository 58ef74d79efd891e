#include "monitor/ui/dialogs/site_lists.h"

#include "monitor/ui/dialogs/level_text.h"
#include "platform/text/wide_string.h"
#include "platform/ui/list_view.h"
#include "platform/ui/window.h"

namespace rz::monitor::dialogs {
namespace {

using rz::model::HResult;
using rz::model::NetworkGroup;
using rz::model::Ref;
using rz::model::ScanEntry;
using rz::model::ScanTable;

struct Column {
  const char16_t* heading;
  int width_px;
};
constexpr Column kNetworkColumns[] = {{u"Network Name", 100}, {u"Network Type", 100}};
constexpr Column kAccessPointColumns[] = {
    {u"AP MAC Address", 105}, {u"SNR", 40}, {u"Signal", 40}, {u"Noise", 40}, {u"Channel", 40}};

// N comes from the array, so a new column needs only a table row. Its position becomes the column
// index, which the cell writes below use as plain numbers, so reordering a table means changing
// those too.
template <std::size_t N>
void add_columns(rz::ui::Hwnd list, const Column (&columns)[N]) {
  for (std::size_t i = 0; i < N; ++i)
    rz::ui::list_view_add_column(list, static_cast<int>(i), columns[i].heading, columns[i].width_px);
}

void add_access_point(rz::ui::Hwnd list, ScanEntry* entry) {
  std::uint8_t bssid[6] = {};
  entry->GetBssid(bssid, sizeof bssid);
  const int row = rz::ui::list_view_insert_row(list, rz::ui::list_view_row_count(list), mac_text(bssid));
  if (row < 0) return;
  std::uint16_t signal = 0;
  std::uint16_t noise = 0;
  std::uint16_t channel = 0;
  entry->GetSignal(&signal);
  entry->GetNoise(&noise);
  entry->GetChannel(&channel);
  // Converted before subtracting, as in the link test: raw 100 and 54 give -49, -95 and an SNR of
  // 46.
  const int s = raw_to_dbm(signal);
  const int n = raw_to_dbm(noise);
  rz::ui::list_view_set_cell(list, row, 1, decimal_text(s - n));
  rz::ui::list_view_set_cell(list, row, 2, decimal_text(s));
  rz::ui::list_view_set_cell(list, row, 3, decimal_text(n));
  rz::ui::list_view_set_cell(list, row, 4, decimal_text(channel));
}

}  // namespace

void add_network_columns(rz::ui::Hwnd list) { add_columns(list, kNetworkColumns); }
void add_access_point_columns(rz::ui::Hwnd list) { add_columns(list, kAccessPointColumns); }

const char16_t* network_type_text(std::uint16_t capability) {
  // Bit 0 is tested first and wins when both are set: 3 gives Infrastructure, 2 gives Peer to
  // Peer, 4 gives Unknown.
  if (capability & 1) return u"Infrastructure";
  if (capability & 2) return u"Peer to Peer";
  return u"Unknown";
}

std::u16string_view group_name(NetworkGroup* group, NameBuffer& buffer) {
  buffer.fill(u'\0');
  group->GetSsid(buffer.data(), kNetworkNameUnits);
  return {buffer.data(), rz::text::wlen_bounded(buffer.data(), kNetworkNameUnits - 1)};
}

Ref<NetworkGroup> find_group(ScanTable* table, const std::u16string& name) {
  Ref<NetworkGroup> group;
  NameBuffer buffer;
  for (HResult hr = table->FirstGroup(group.put()); hr == rz::model::S_OK && group;
       hr = table->NextGroup(group.put())) {
    if (group_name(group.get(), buffer) == name) return group;
  }
  return nullptr;
}

void fill_access_points(rz::ui::Hwnd list, NetworkGroup* group) {
  // Redrawing stays off while rows are cleared and inserted, which avoids flicker. It must be
  // switched on again before the repaint below, or the new rows would not appear.
  rz::ui::set_redraw(list, false);
  rz::ui::list_view_clear(list);
  Ref<ScanEntry> entry;
  for (HResult hr = group->FirstEntry(entry.put()); hr == rz::model::S_OK && entry;
       hr = group->NextEntry(entry.put())) {
    add_access_point(list, entry.get());
  }
  rz::ui::set_redraw(list, true);
  rz::ui::invalidate(list);
  rz::ui::update_window(list);
}

}  // namespace rz::monitor::dialogs
