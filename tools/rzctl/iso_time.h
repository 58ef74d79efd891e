#pragma once
// Absolute time for lines that scripts and people read side by side with
// other logs: ISO 8601 in UTC with milliseconds, "2026-12-18T20:25:01.123Z".

#include <chrono>
#include <string>

namespace rzctl {

std::string iso_time_text(std::chrono::system_clock::time_point t);

}  // namespace rzctl
