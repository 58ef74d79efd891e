#pragma once
// Where each value of a JSON text starts, by its JSON pointer ("/stations/1/
// bssid"), so that a scenario that parses but says something wrong can be
// refused with the line it says it on.

#include <map>
#include <string>
#include <string_view>

namespace rz::emu {

class JsonLines {
 public:
  // Comments (// and /* */) are allowed, as in scenario files.
  explicit JsonLines(std::string_view text);
  // The line of the value at pointer, else of the nearest enclosing value;
  // 1 when nothing is known.
  int line_of(const std::string& pointer) const;

 private:
  std::map<std::string, int> lines_;
};

// 1-based line of a byte offset into text.
int line_at(std::string_view text, std::size_t offset);

}  // namespace rz::emu
