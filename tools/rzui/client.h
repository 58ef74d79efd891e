#pragma once
// Talking to the window endpoints of the device's processes.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ui/types.h"

namespace rzui {

using Json = nlohmann::json;

struct Target {
  int pid = 0;
  rz::ui::Hwnd hwnd = 0;
};

// W: a handle ("0x..." or decimal) or the exact title of a top-level window
// (the topmost with it, newest process first). nullopt with a message.
std::optional<Target> resolve_window(const std::string& w, std::string* error);

// One request; nullopt with a message when the process cannot be reached or
// answers with an error.
std::optional<Json> ask(int pid, const Json& request, std::string* error);

}  // namespace rzui
