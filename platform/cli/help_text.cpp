/*
 * Renders a program's table as the plain text of its help. Options and commands become rows of a
 * left part and a help text, which add_rows() sets in two columns, while description and sections
 * are filled as running text by wrapped(). Options and commands are laid out separately, so each
 * list has its own column position.
 */
#include <algorithm>

#include "platform/cli/command_paths.h"
#include "platform/cli/renderers.h"

namespace rz::cli {
namespace {

constexpr std::size_t kMaxLeftColumn = 30;
constexpr std::size_t kLineWidth = 79;

struct Row {
  std::string left;
  // A view into the program's table, not a copy.
  std::string_view help;
  std::size_t indent;  // blanks before the left part
};

std::string option_left(const Option& o) {
  std::string s = o.short_name.empty() ? std::string() : std::string(o.short_name) + ", ";
  s += o.name;
  if (!o.value.empty()) s += " " + std::string(o.value);
  return s;
}

std::string command_left(const CommandPath& c) {
  std::string s = c.path;
  if (!c.command->operands.empty()) s += " " + std::string(c.command->operands);
  return s;
}

// Words of text filled into lines of at most kLineWidth, each line after the
// first starting at column `margin`.
std::string wrapped(std::string_view text, std::size_t first_column, std::size_t margin) {
  std::string out;
  std::size_t column = first_column;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = std::min(text.find(' ', pos), text.size());
    const std::string_view word = text.substr(pos, end - pos);
    // A word stays if it ends by column 79: from column 75 a word of three fits (75 + 1 + 3), one
    // of four moves to the next line. At the margin no break is made, so a word longer than the
    // line is written whole.
    if (column > margin && column + 1 + word.size() > kLineWidth) {
      out += "\n" + std::string(margin, ' ');
      column = margin;
    } else if (column > margin || (column == margin && !out.empty() && out.back() != ' ')) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    pos = end + 1;
  }
  return out;
}

// Two columns; a left part too wide for the column gets a line of its own.
void add_rows(const std::vector<Row>& rows, std::string* out) {
  std::size_t width = 0;
  for (const Row& r : rows) {
    // Rows over 30 columns do not count, or one long command would push the help of all rows to
    // the right.
    if (r.indent + r.left.size() <= kMaxLeftColumn) width = std::max(width, r.indent + r.left.size());
  }
  // Two blanks before the left part and at least two after it.
  const std::size_t margin = width + 4;
  for (const Row& r : rows) {
    *out += std::string(2 + r.indent, ' ') + r.left;
    const std::size_t used = 2 + r.indent + r.left.size();
    // True just for the rows left out of the width: their help starts at the margin of the next
    // line.
    if (used + 2 > margin) {
      *out += "\n" + std::string(margin, ' ');
    } else {
      *out += std::string(margin - used, ' ');
    }
    *out += wrapped(r.help, margin, margin) + "\n";
  }
}

// A manual section, short enough for the help too: its lines indented, the
// ones that start with two blanks (examples) kept as they stand.
void add_section(const Section& section, std::string* out) {
  *out += "\n" + std::string(section.title) + ":\n";
  std::size_t pos = 0;
  while (pos <= section.text.size()) {
    const std::size_t end = std::min(section.text.find('\n', pos), section.text.size());
    const std::string_view line = section.text.substr(pos, end - pos);
    // Each source line is filled on its own and not joined to the next; blank lines are dropped.
    if (line.starts_with("  ")) {
      *out += "  " + std::string(line) + "\n";
    } else if (!line.empty()) {
      *out += "  " + wrapped(line, 2, 2) + "\n";
    }
    pos = end + 1;
  }
}

}  // namespace

std::string help_text(const Program& program) {
  std::string out = "Usage: " + std::string(program.name) + " " + std::string(program.synopsis) + "\n";
  out += std::string(program.summary) + "\n";
  if (!program.description.empty()) out += "\n" + wrapped(program.description, 0, 0) + "\n";
  if (!program.options.empty()) {
    out += "\nOptions:\n";
    std::vector<Row> rows;
    for (const Option& o : program.options) rows.push_back({option_left(o), o.help, 0});
    add_rows(rows, &out);
  }
  const std::vector<CommandPath> paths = command_paths(program);
  if (!paths.empty()) {
    out += "\nCommands:\n";
    std::vector<Row> rows;
    for (const CommandPath& c : paths) {
      rows.push_back({command_left(c), c.command->help, 0});
      // A command's options follow it, indented by two, in the same row list so that their help
      // lines up with the commands'.
      for (const Option& o : c.command->options) rows.push_back({option_left(o), o.help, 2});
    }
    add_rows(rows, &out);
  }
  for (const Section& section : program.sections) add_section(section, &out);
  return out;
}

}  // namespace rz::cli
