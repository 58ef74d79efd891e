#pragma once
// Start-menu shortcuts that earlier packages left behind.

namespace rz::setup {

// Deletes "Wireless LAN Client.lnk" and then "Wireless LAN Wireless
// Client.lnk" in \Windows\Programs, \Windows\Start Menu\Programs and
// \Windows\Start Menu, in that order. Missing files are passed over.
void delete_old_shortcuts();

}  // namespace rz::setup
