#pragma once
// The two lists of the site monitor: the networks heard (one row each, only
// ever added: NetworkRows) and the access points of one network (rebuilt
// each time).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "monitor/model/scan_table.h"
#include "platform/ui/types.h"

namespace rz::monitor::dialogs {

// Network names are read into 34 characters.
inline constexpr std::uint32_t kNetworkNameUnits = 34;

// The columns of each list.
void add_network_columns(rz::ui::Hwnd list);
void add_access_point_columns(rz::ui::Hwnd list);

// "Infrastructure" (bit 0), "Peer to Peer" (bit 1) or "Unknown".
const char16_t* network_type_text(std::uint16_t capability);

// A group's network name (at most 33 characters), read into the caller's
// buffer: a walk over a table's groups makes no string of its own for each.
using NameBuffer = std::array<char16_t, kNetworkNameUnits>;
std::u16string_view group_name(rz::model::NetworkGroup* group, NameBuffer& buffer);
// The first group of the table with exactly this name, or null.
rz::model::Ref<rz::model::NetworkGroup> find_group(rz::model::ScanTable* table,
                                                   const std::u16string& name);

// Replaces the rows with the group's stations: address, SNR, signal, noise
// and channel; then repaints the list at once.
void fill_access_points(rz::ui::Hwnd list, rz::model::NetworkGroup* group);

}  // namespace rz::monitor::dialogs
