#pragma once
// Driving the device's windows through the built rzui, as a user's tools
// would: lists of windows and controls as JSON, clicks, list choices, typed
// characters, snapshots.

#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rz::setup::testing {

using Json = nlohmann::json;

// rzui ARGS...: its exit code and output.
struct UiRun {
  int code = -1;
  std::string out;
  std::string err;
};
UiRun rzui(const std::vector<std::string>& args);

// Every top-level window of every process with a screen: objects with
// "pid", "handle", "title", "kind", "visible", "owner".
std::vector<Json> ui_windows();
// The first window with this title and kind ("dialog", "window"), waiting
// up to the bound; its handle ("0x...").
std::optional<std::string> wait_for_window(std::string_view title, std::chrono::milliseconds bound,
                                           std::string_view kind = "dialog");
// True once no window has this title (bounded).
bool wait_until_gone(std::string_view title, std::chrono::milliseconds bound);
// True once the window with this handle has gone (bounded).
bool wait_until_closed(const std::string& handle, std::chrono::milliseconds bound);
// The controls of window w (handle or title).
std::vector<Json> ui_controls(const std::string& w);
// Control id of window w ("items" and "selection" for lists); nullopt when
// there is none.
std::optional<Json> ui_control(const std::string& w, int id);
// The text of control id of window w; nullopt when there is none.
std::optional<std::string> control_text(const std::string& w, int id);
// The newest dialog of process pid (or owned by the window owner, when not
// empty), waiting up to the bound.
std::optional<std::string> wait_for_dialog(int pid, std::chrono::milliseconds bound,
                                           const std::string& owner = "");

// True once control id of window w shows text (bounded).
bool wait_for_text(const std::string& w, int id, std::string_view text,
                   std::chrono::milliseconds bound);

bool ui_click(const std::string& w, int id);
bool ui_select(const std::string& w, int id, int index);
// Each character as the platform's character message (0x0102) to w.
bool ui_type(const std::string& w, std::string_view text);

}  // namespace rz::setup::testing
