#pragma once
// The runnable examples of a Markdown document: every fenced block marked
// ```console. In such a block a line that starts with "$ " is a command;
// the lines after it, up to the next command or the end of the block, are
// what the command prints (standard output and error together, in order).

#include <string>
#include <string_view>
#include <vector>

namespace rz::docs {

struct ExpectedLine {
  int line = 0;  // in the document, counted from 1
  std::string text;
};

struct Example {
  int line = 0;  // of the command
  std::string command;
  std::vector<ExpectedLine> output;
};

// The examples in document order. An unclosed fence ends at the end of the
// text.
std::vector<Example> parse_examples(std::string_view markdown);

}  // namespace rz::docs
