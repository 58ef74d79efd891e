#pragma once
// Matching a program's output against the output a document shows. The
// document may stand in for what changes from run to run with "…" (U+2026,
// the ellipsis character):
//   - inside a line, "…" matches any run of characters of that line,
//     including none ("signal -4… dBm");
//   - a line that is only "…" matches any number of whole lines, none too.
// Everything else matches exactly, trailing spaces included.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rz::docs {

inline constexpr std::string_view kAnyText = "\u2026";

bool line_matches(std::string_view pattern, std::string_view actual);

// The index of the first pattern line that could not be matched (the
// number of pattern lines when actual has lines left over); nullopt when
// all of actual matches.
std::optional<std::size_t> first_mismatch(const std::vector<std::string>& pattern,
                                          const std::vector<std::string>& actual);

}  // namespace rz::docs
