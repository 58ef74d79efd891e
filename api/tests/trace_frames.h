#pragma once
// Views of a trace for tests that compare sequences: the call frames (one
// per entry or exit line) and the lines without their time stamps.

#include <string>
#include <vector>

namespace rz::api::testing {

// "> NAME" for each entry line, "< NAME [check] CODE" for each exit line.
inline std::vector<std::string> call_frames(const std::vector<std::string>& lines) {
  std::vector<std::string> frames;
  for (const std::string& line : lines) {
    if (line.starts_with(">>> entering ")) {
      const std::size_t end = line.find(" ***");
      frames.push_back("> " + line.substr(13, end - 13));
    } else if (line.starts_with("<<< function <")) {
      const std::size_t name_end = line.find("> returned [");
      const std::size_t check_end = line.find("] (", name_end);
      const std::size_t code_end = line.find(',', check_end);
      frames.push_back("< " + line.substr(14, name_end - 14) + " [" +
                       line.substr(name_end + 12, check_end - name_end - 12) + "] " +
                       line.substr(check_end + 3, code_end - check_end - 3));
    }
  }
  return frames;
}

// Each line with a leading "RZ nnnnn: " removed.
inline std::vector<std::string> without_stamps(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  for (const std::string& line : lines) {
    const bool stamped = line.size() >= 10 && line.starts_with("RZ ") && line[8] == ':';
    out.push_back(stamped ? line.substr(10) : line);
  }
  return out;
}

// Whether some line equals text.
inline bool has_line(const std::vector<std::string>& lines, const std::string& text) {
  for (const std::string& line : lines) {
    if (line == text) return true;
  }
  return false;
}

// Whether some exit line among lines names check with RZ_INVALID_PARAMETER:
// the inner operation's for reads from the driver, the export's own else.
inline bool refused_with(const std::vector<std::string>& lines, const std::string& check) {
  const std::string tail = " [" + check + "] RZ_INVALID_PARAMETER";
  for (const std::string& frame : call_frames(lines)) {
    if (frame.ends_with(tail)) return true;
  }
  return false;
}

}  // namespace rz::api::testing
