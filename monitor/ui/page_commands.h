#pragma once
// The commands of the status page (menus, the Done button, the link label):
// one table, looked up by the low word of the command's wParam.

namespace rz::monitor {

class StatusPage;

inline constexpr char16_t kSuspendNotice[] =
    u"You will have to reset your device before this setting will take effect.";

// Runs the command; false when the table has no such command (the default
// handling then applies).
bool run_page_command(StatusPage& page, int command);

}  // namespace rz::monitor
