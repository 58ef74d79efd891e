#pragma once
// Talking to the window endpoints of the device's processes.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/result.h"
#include "platform/ui/types.h"

namespace rzui {

using Json = nlohmann::json;

struct Target {
  int pid = 0;
  rz::ui::Hwnd hwnd = 0;
};

// W: a handle ("0x..." or decimal) or the exact title of a top-level window
// (the topmost with it, newest process first). An error also when a process
// that might hold the title does not answer.
rz::Result<Target> resolve_window(const std::string& w);

// What became of one request to a process.
enum class Outcome {
  kAnswered,     // reply holds the answer
  kRefused,      // the process answered with an error
  kGone,         // the process has ended
  kUnreachable,  // no answer: cannot connect, timed out, cut off, not JSON
};

struct Answer {
  Outcome outcome = Outcome::kUnreachable;
  Json reply;
  std::string error;  // for every outcome but kAnswered
};

Answer ask(int pid, const Json& request);

}  // namespace rzui
