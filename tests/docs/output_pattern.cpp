/*
 * Matches by trying alternatives at two levels: match_from pairs whole lines and lets an ellipsis
 * line take 0, 1, 2 and more of them, while line_matches does the same with characters inside one
 * line. first_mismatch starts the line search and turns the furthest pattern line reached into its
 * answer.
 */
#include "tests/docs/output_pattern.h"

namespace rz::docs {
namespace {

// Pieces of pattern[p..] matched against actual[a..]; deepest[0] keeps the
// furthest pattern line a partial match reached, to name it on failure.
bool match_from(const std::vector<std::string>& pattern, std::size_t p, const std::vector<std::string>& actual,
                std::size_t a, std::size_t* deepest) {
  if (p > *deepest) *deepest = p;
  if (p == pattern.size()) return a == actual.size();
  if (pattern[p] == kAnyText) {
    // skip may equal actual.size(), so an ellipsis at the end can take all the remaining lines.
    for (std::size_t skip = a; skip <= actual.size(); ++skip) {
      if (match_from(pattern, p + 1, actual, skip, deepest)) return true;
    }
    return false;
  }
  if (a == actual.size() || !line_matches(pattern[p], actual[a])) return false;
  return match_from(pattern, p + 1, actual, a + 1, deepest);
}

}  // namespace

bool line_matches(std::string_view pattern, std::string_view actual) {
  const std::size_t gap = pattern.find(kAnyText);
  if (gap == std::string_view::npos) return pattern == actual;
  const std::string_view head = pattern.substr(0, gap);
  const std::string_view rest = pattern.substr(gap + kAnyText.size());
  // substr clamps its length, so an actual shorter than head compares unequal.
  if (actual.substr(0, head.size()) != head) return false;
  // Stopping at size() keeps substr in range and still tries an empty tail, which a trailing
  // ellipsis needs.
  for (std::size_t from = head.size(); from <= actual.size(); ++from) {
    if (line_matches(rest, actual.substr(from))) return true;
  }
  return false;
}

std::optional<std::size_t> first_mismatch(const std::vector<std::string>& pattern,
                                          const std::vector<std::string>& actual) {
  std::size_t deepest = 0;
  if (match_from(pattern, 0, actual, 0, &deepest)) return std::nullopt;
  return deepest;
}

}  // namespace rz::docs
