#pragma once
// What another process shows, asked through its window-system endpoint
// (the requests rzui makes).

#include <optional>
#include <string>

namespace rz::bench {

// The process offers its endpoint (its window system is up).
bool has_endpoint(int pid);
// The picture of the process's first notification icon ("rzmon#105"); empty
// when it shows none or does not answer.
std::string tray_picture(int pid);
// The handle text of its visible dialog; empty when none.
std::string visible_dialog(int pid);
// Taps its notification icon / closes a window; false when refused.
bool tap_tray(int pid);
bool close_window(int pid, const std::string& handle);

}  // namespace rz::bench
