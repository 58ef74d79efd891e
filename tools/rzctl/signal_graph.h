#pragma once
// The signal history of "rzctl watch" as one row of bars, oldest sample on
// the left, one character per sample.

#include <optional>
#include <span>
#include <string>

namespace rzctl {

// Levels from kGraphLowDbm (lowest bar) to kGraphHighDbm (full bar); a
// missing sample (no link) is a blank. unicode: block characters, else an
// ASCII ramp for terminals without UTF-8.
inline constexpr int kGraphLowDbm = -95;
inline constexpr int kGraphHighDbm = -25;

std::string signal_graph(std::span<const std::optional<int>> dbm, bool unicode);

// Whether the terminal's locale takes UTF-8 (LC_ALL, LC_CTYPE, LANG).
bool locale_is_utf8();

}  // namespace rzctl
