#pragma once
// Windows of other processes. Through their endpoints
// (client/endpoint_client.h) other programs find a top-level window by
// title and post it messages; `rzui` uses them for automation.
//
// post_message() (message_queue.h) routes a handle of another process there
// by itself.

#include <string_view>

#include "platform/ui/client/endpoint_client.h"
#include "platform/ui/types.h"

namespace rz::ui {

// The topmost top-level window with exactly this title: first among this
// process's windows, then among the other live processes (newest process
// first). Works without a Session. 0 when none.
Hwnd find_window(std::u16string_view title);

}  // namespace rz::ui
