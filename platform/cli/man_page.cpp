/*
 * Renders a program's table as a manual page in roff with the man macros. Help and section texts
 * go through roff() first, so that their characters cannot be taken for requests, and the macros
 * are added around the result. Since a request must begin a line, the helpers that write whole
 * items end them with a newline.
 */
#include <cctype>

#include "platform/cli/command_paths.h"
#include "platform/cli/renderers.h"

namespace rz::cli {
namespace {

// Text as roff reads it: backslashes and hyphens escaped, no line that starts
// with a control character.
std::string roff(std::string_view text) {
  std::string out;
  // Callers may also insert the result in the middle of a line; the added \& has no width, so it
  // does not show there.
  bool line_start = true;
  for (const char c : text) {
    if (line_start && (c == '.' || c == '\'')) out += "\\&";
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      // A bare hyphen may be set as a typographic one, which would spoil option names copied from
      // the page.
      out += "\\-";
    } else {
      out += c;
    }
    line_start = c == '\n';
  }
  return out;
}

// Blank-line separated paragraphs; lines inside a paragraph that start with
// two blanks are kept as they stand (examples, tables).
std::string paragraphs(std::string_view text) {
  std::string out;
  bool in_example = false;
  std::size_t pos = 0;
  while (pos <= text.size()) {
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    const std::string_view line = text.substr(pos, end - pos);
    const bool example = line.starts_with("  ");
    if (line.empty()) {
      // An example stays open until a blank line or the end of the text, so each .RS and .nf gets
      // its .fi and .RE.
      if (in_example) out += ".fi\n.RE\n";
      in_example = false;
      out += ".PP\n";
    } else if (example && !in_example) {
      // The two leading blanks only mark the example; .RS supplies the indent and .nf keeps the
      // line breaks.
      out += ".RS 4\n.nf\n" + roff(line.substr(2)) + "\n";
      in_example = true;
    } else {
      out += roff(example ? line.substr(2) : line) + "\n";
    }
    pos = end + 1;
  }
  if (in_example) out += ".fi\n.RE\n";
  return out;
}

std::string upper(std::string_view s) {
  std::string out(s);
  // toupper() is undefined for negative values, which a plain char can hold.
  for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

std::string option_item(const Option& o) {
  // .TP takes the next line as the tag and what follows as its indented body, so the names must
  // stay on one line and the help start another.
  std::string s = ".TP\n";
  if (!o.short_name.empty()) s += "\\fB" + roff(o.short_name) + "\\fR, ";
  s += "\\fB" + roff(o.name) + "\\fR";
  if (!o.value.empty()) s += " \\fI" + roff(o.value) + "\\fR";
  return s + "\n" + roff(o.help) + "\n";
}

}  // namespace

std::string man_page(const Program& program, std::string_view version) {
  std::string out;
  out += ".TH " + upper(program.name) + " 1 \"\" \"rz " + std::string(version) + "\" \"User Commands\"\n";
  // Indexers such as whatis expect this form, name \- summary.
  out += ".SH NAME\n" + roff(program.name) + " \\- " + roff(program.summary) + "\n";
  out += ".SH SYNOPSIS\n.B " + roff(program.name) + "\n" + roff(program.synopsis) + "\n";
  if (!program.description.empty()) out += ".SH DESCRIPTION\n" + paragraphs(program.description);
  if (!program.options.empty()) {
    out += ".SH OPTIONS\n";
    for (const Option& o : program.options) out += option_item(o);
  }
  const std::vector<CommandPath> paths = command_paths(program);
  if (!paths.empty()) {
    out += ".SH COMMANDS\n";
    for (const CommandPath& c : paths) {
      out += ".TP\n\\fB" + roff(c.path) + "\\fR";
      if (!c.command->operands.empty()) out += " \\fI" + roff(c.command->operands) + "\\fR";
      out += "\n" + roff(c.command->help) + "\n";
      if (!c.command->options.empty()) {
        // Nests the option items under their command; without it they would look like further
        // commands.
        out += ".RS\n";
        for (const Option& o : c.command->options) out += option_item(o);
        out += ".RE\n";
      }
    }
  }
  for (const Section& s : program.sections) out += ".SH " + upper(s.title) + "\n" + paragraphs(s.text);
  return out;
}

}  // namespace rz::cli
