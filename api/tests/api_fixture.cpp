#include "api/tests/api_fixture.h"

#include <fstream>
#include <sstream>

#include "api/library_reset.h"

namespace rz::api::testing {

void ApiTest::SetUp() { reset_library_for_tests(); }

// Before the members go: a held connection is closed while its device
// (an in-process card of a derived fixture) still exists.
void ApiTest::TearDown() { reset_library_for_tests(); }

void ApiTest::enable_trace() { std::ofstream(root_ / "rzlog.txt").flush(); }

std::string ApiTest::trace_text() const {
  std::ifstream in(root_ / "rzlog.txt", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> ApiTest::trace_lines() const { return split_lines(trace_text()); }

std::vector<std::string> ApiTest::new_trace_lines() const {
  return split_lines(trace_text().substr(mark_));
}

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

}  // namespace rz::api::testing
