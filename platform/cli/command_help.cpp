#include <string>

#include "platform/cli/renderers.h"

namespace rz::cli {
namespace {

constexpr std::size_t kHeadColumn = 26;
constexpr Option kHelpRow{"--help", "", "", "show this help"};

// "--count N", "--wait [SECONDS]", "--json".
std::string option_text(const Option& o) {
  std::string out(o.name);
  if (o.value.empty()) return out;
  if (!o.default_value.empty()) return out + " [" + std::string(o.value) + "]";
  return out + " " + std::string(o.value);
}

// "-j, --json" in the list of options.
std::string option_row(const Option& o) {
  return o.short_name.empty() ? option_text(o) : std::string(o.short_name) + ", " + option_text(o);
}

std::string usage_line(const std::string& path, const Command& c) {
  std::string line = "usage: " + path;
  if (!c.commands.empty()) return line + " COMMAND ...";
  if (!c.operands.empty()) line += " " + std::string(c.operands);
  for (const Option& o : c.options) line += " [" + option_text(o) + "]";
  return line;
}

// The text in a column of its own, or one blank after a head too wide for it.
void add_row(const std::string& head, std::string_view text, std::string* out) {
  std::string h = "  " + head;
  if (h.size() < kHeadColumn) {
    h.resize(kHeadColumn, ' ');
  } else {
    h += ' ';
  }
  *out += h + std::string(text) + "\n";
}

}  // namespace

std::string command_help(const std::string& path, const Command& c) {
  std::string out = usage_line(path, c) + "\n" + std::string(c.help) + "\n";
  if (!c.commands.empty()) {
    out += "\ncommands:\n";
    for (const Command& s : c.commands) {
      const std::string head = s.operands.empty() ? std::string(s.name)
                                                  : std::string(s.name) + " " + std::string(s.operands);
      add_row(head, s.help, &out);
    }
    if (!c.options.empty()) out += "\noptions:\n";
    for (const Option& o : c.options) add_row(option_row(o), o.help, &out);
    return out + "\n\"" + path + " COMMAND --help\" shows a command's options.\n";
  }
  out += "\noptions:\n";
  for (const Option& o : c.options) add_row(option_row(o), o.help, &out);
  add_row(option_text(kHelpRow), kHelpRow.help, &out);
  if (c.more_help) out += "\n" + c.more_help();
  return out;
}

}  // namespace rz::cli
