#pragma once
// Windows of other processes. Every process with a Session offers an
// endpoint, the Unix socket $RZ_ROOT/run/ui-PID.sock (folder mode 0700; a
// peer of another user is refused). Through it other programs find a
// top-level window by title and post it messages; `rzui` uses it for
// automation. Endpoints of processes that are gone are skipped and removed.
//
// post_message() (message_queue.h) routes a handle of another process there
// by itself.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/types.h"

namespace rz::ui {

// The process a handle belongs to.
int handle_pid(Hwnd h);
// True once the process has ended (its endpoint is then left behind).
bool process_gone(int pid);

// The topmost top-level window with exactly this title: first among this
// process's windows, then among the other live processes (newest process
// first). Works without a Session. 0 when none.
Hwnd find_window(std::u16string_view title);

std::filesystem::path endpoint_dir();
std::filesystem::path endpoint_path(int pid);
// Processes with a live endpoint, newest (highest pid) first; removes the
// endpoints of processes that are gone.
std::vector<int> live_endpoints();

// One request to a process's endpoint: a JSON object in, a JSON object out
// ({"ok":true,...} or {"ok":false,"error":"..."}). nullopt with a message
// when the endpoint cannot be reached or does not answer in time.
std::optional<std::string> endpoint_request(int pid, const std::string& request, std::string* error);

}  // namespace rz::ui
