#pragma once
// The client side of the window endpoints. Every process with a Session
// offers one, the Unix socket $RZ_ROOT/run/ui-PID.sock (folder mode 0700; a
// peer of another user is refused): one JSON request line in, one JSON reply
// line out. Endpoints of processes that are gone are skipped and removed.
// Needs no window system of its own (`rzui` links only this).

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/result.h"
#include "platform/ui/types.h"

namespace rz::ui {

// The process a handle belongs to.
int handle_pid(Hwnd h);
// True once the process has ended (its endpoint is then left behind).
bool process_gone(int pid);

std::filesystem::path endpoint_dir();
std::filesystem::path endpoint_path(int pid);
// Processes with a live endpoint, newest (highest pid) first; removes the
// endpoints of processes that are gone.
std::vector<int> live_endpoints();

// One request to a process's endpoint: a JSON object in, a JSON object out
// ({"ok":true,...} or {"ok":false,"error":"..."}). An error when the
// endpoint cannot be reached or does not answer in time.
Result<std::string> endpoint_request(int pid, const std::string& request);

}  // namespace rz::ui
