#include "tests/docs/doc_example.h"

#include <algorithm>

namespace rz::docs {
namespace {

constexpr std::string_view kFence = "```";
constexpr std::string_view kRunnable = "```console";
constexpr std::string_view kPrompt = "$ ";

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// The fence's info word alone: "```console" runs, "```consoles" does not.
bool opens_runnable(std::string_view line) {
  if (!starts_with(line, kRunnable)) return false;
  const std::string_view rest = line.substr(kRunnable.size());
  return rest.empty() || rest.front() == ' ';
}

}  // namespace

std::vector<Example> parse_examples(std::string_view markdown) {
  std::vector<Example> out;
  bool in_fence = false;
  bool runnable = false;
  bool block_has_command = false;  // output lines before a block's first command belong to none
  int number = 0;
  std::size_t pos = 0;
  std::size_t indent = 0;  // of the open fence: a block inside a list item is indented with it
  while (pos < markdown.size()) {
    std::size_t end = markdown.find('\n', pos);
    if (end == std::string_view::npos) end = markdown.size();
    std::string_view line = markdown.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos = end + 1;
    ++number;
    const std::size_t lead = std::min(line.find_first_not_of(' '), line.size());
    if (starts_with(line.substr(lead), kFence) && (!in_fence || lead == indent)) {
      runnable = !in_fence && opens_runnable(line.substr(lead));
      in_fence = !in_fence;
      indent = lead;
      block_has_command = false;
      continue;
    }
    line.remove_prefix(std::min(lead, indent));
    if (!in_fence || !runnable) continue;
    if (starts_with(line, kPrompt)) {
      out.push_back({number, std::string(line.substr(kPrompt.size())), {}});
      block_has_command = true;
    } else if (block_has_command) {
      out.back().output.push_back({number, std::string(line)});
    }
  }
  return out;
}

}  // namespace rz::docs
