/*
 * Takes a result line apart from front to back, cutting off each piece as it is recognised, and
 * gives nullopt as soon as one does not fit.
 */
#include "tools/rzctl/return_line.h"

#include <charconv>

namespace rzctl {
namespace {

constexpr std::string_view kFunction = "<<< function <";
constexpr std::string_view kReturned = "> returned [";

// Strips newlines and spaces only; the result is a view into the caller's text.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == '\n' || s.front() == ' ')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<ReturnLine> parse_return_line(std::string_view line) {
  line = trim(line);
  if (!line.starts_with(kFunction) || !line.ends_with(')')) return std::nullopt;
  line.remove_prefix(kFunction.size());
  const std::size_t returned = line.find(kReturned);
  if (returned == std::string_view::npos) return std::nullopt;
  ReturnLine r;
  r.function = std::string(line.substr(0, returned));
  line.remove_prefix(returned + kReturned.size());
  // Check texts hold brackets of their own ("(Val [0] & 1) == 1"): the
  // code part is the last "] (" of the line.
  const std::size_t close = line.rfind("] (");
  if (close == std::string_view::npos) return std::nullopt;
  r.check = std::string(line.substr(0, close));
  std::string_view codes = line.substr(close + 3);
  // Drops the closing ')' that the first test made sure of.
  codes.remove_suffix(1);
  const std::size_t first = codes.find(", ");
  const std::size_t last = codes.rfind(", ");
  // At least three parts are needed. The first is the name, the last the code, and what lies
  // between is dropped: "NAME, x, 16" gives NAME and 16.
  if (first == std::string_view::npos || first == last) return std::nullopt;
  r.code_name = std::string(codes.substr(0, first));
  const std::string_view dec = codes.substr(last + 2);
  const auto parsed = std::from_chars(dec.data(), dec.data() + dec.size(), r.code);
  // The digits must reach the end, so "16x" is refused.
  if (parsed.ec != std::errc() || parsed.ptr != dec.data() + dec.size()) return std::nullopt;
  return r;
}

}  // namespace rzctl
