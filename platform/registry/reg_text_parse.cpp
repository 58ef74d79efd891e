/*
 * Turns registry text into a list of changes in file order, without touching the registry. Lines
 * joins continued lines and numbers them, and Parser takes the results one by one, remembering the
 * current key because value lines do not name theirs. The header has to come before any key or
 * value. The first error ends the parse with its source and line, and no partial list is returned.
 */
#include "platform/registry/reg_text_parse.h"

#include <optional>

#include "platform/registry/reg_text.h"

namespace rz::reg::detail {
namespace {

constexpr std::string_view kHeader = "REGEDIT4";
constexpr std::string_view kBom = "\xEF\xBB\xBF";

// A carriage return is stripped only at the end, which makes CRLF files read like LF ones.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// The text line by line; a line (not a comment) that ends in a backslash
// goes on in the next one (long byte lists), and counts as the line it
// starts on.
class Lines {
 public:
  explicit Lines(std::string_view text) : rest_(text) {}
  bool next(std::string* line, int* number) {
    if (done_) return false;
    line->clear();
    *number = next_number_;
    for (;;) {
      const auto nl = rest_.find('\n');
      const std::string_view piece = trim(rest_.substr(0, nl));
      ++next_number_;
      // The piece after the last newline is still returned, even when empty; the parser skips
      // empty lines.
      if (nl == std::string_view::npos) {
        done_ = true;
      } else {
        rest_.remove_prefix(nl + 1);
      }
      // A semicolon starts a comment only while nothing has been gathered. In a continuation it is
      // part of the data.
      const bool comment = line->empty() && piece.starts_with(';');
      // A backslash on the very last line has nothing to join, so it is kept and left for the
      // parser to judge.
      if (!piece.ends_with('\\') || comment || done_) {
        *line += piece;
        return true;
      }
      *line += piece.substr(0, piece.size() - 1);
    }
  }

 private:
  std::string_view rest_;
  int next_number_ = 1;
  bool done_ = false;
};

class Parser {
 public:
  explicit Parser(std::string_view source) : source_(source) {}

  rz::Status line(std::string_view s, int number) {
    line_ = number;
    if (s.empty() || s.starts_with(';')) return {};
    // Blank lines and comments were skipped above, so they may stand before the header.
    if (!seen_header_) {
      seen_header_ = s == kHeader;
      if (seen_header_) return {};
      return fail("not a REGEDIT4 file (the first line must be REGEDIT4)");
    }
    if (s.starts_with('[')) return key_line(s);
    if (s.starts_with('"') || s.starts_with('@')) return value_line(s);
    return fail("unexpected text (expected [KEY], \"NAME\"=DATA or a ; comment)");
  }

  rz::Result<std::vector<TextChange>> finish() && {
    if (!seen_header_) return fail("not a REGEDIT4 file (it is empty)");
    return std::move(changes_);
  }

 private:
  rz::Error fail(std::string_view reason) const {
    return {std::string(source_) + ":" + std::to_string(line_) + ": " + std::string(reason)};
  }

  // Reads *key_ unchecked: key_line() sets it before calling, and value_line() refuses to go on
  // without it.
  void add(TextChange::Kind kind, std::u16string name = {}, ValueData data = {}) {
    changes_.push_back({kind, line_, *key_, std::move(name), std::move(data)});
  }

  rz::Status key_line(std::string_view s) {
    if (!s.ends_with(']')) return fail("key line does not end with ]");
    // The line starts with [ and ends with ], so it has at least two characters and the
    // subtraction cannot wrap.
    std::string_view inner = s.substr(1, s.size() - 2);
    const bool remove = inner.starts_with('-');
    if (remove) inner.remove_prefix(1);
    rz::Result<std::u16string> path = parse_key_name(inner);
    if (!path) return fail(path.message());
    if (remove && path->empty()) return fail("the root key cannot be deleted");
    key_ = std::move(path).value();
    add(remove ? TextChange::Kind::kDeleteTree : TextChange::Kind::kCreateKey);
    // The next [KEY] line clears this again, so a file can delete a tree with [-KEY] and then
    // build it anew with [KEY].
    in_deleted_key_ = remove;
    return {};
  }

  rz::Status value_line(std::string_view s) {
    if (!key_) return fail("value before the first [KEY] line");
    if (in_deleted_key_) return fail("value below a deleted key ([-KEY])");
    std::string name;
    std::string_view rest;
    // With @ the name stays empty, which is how the default value is addressed.
    if (s.starts_with('@')) {
      rest = s.substr(1);
    } else {
      rz::Result<Unquoted> quoted = unquote(s);
      if (!quoted) return fail(quoted.message());
      name = std::move(quoted->text);
      rest = quoted->rest;
    }
    std::u16string wide_name;
    if (!utf8_to_utf16(name, &wide_name)) return fail("value name is not valid UTF-8");
    if (!carries_name(wide_name)) {
      return fail("value name holds a NUL or a line break, which a registry name cannot carry");
    }
    if (!rest.starts_with('=')) return fail("expected = after the value name");
    rest.remove_prefix(1);
    // Only a bare, unquoted minus deletes; it has to be caught before parse_data(), which handles
    // actual data.
    if (rest == "-") {
      add(TextChange::Kind::kDeleteValue, std::move(wide_name));
      return {};
    }
    rz::Result<ValueData> data = parse_data(rest);
    if (!data) return fail(data.message());
    add(TextChange::Kind::kSetValue, std::move(wide_name), std::move(data).value());
    return {};
  }

  std::string_view source_;
  std::vector<TextChange> changes_;
  int line_ = 0;
  bool seen_header_ = false;
  std::optional<std::u16string> key_;  // the key of the last [KEY] line
  bool in_deleted_key_ = false;
};

}  // namespace

rz::Result<std::vector<TextChange>> parse_reg_text(std::string_view text, std::string_view source) {
  // A leading byte order mark would otherwise stick to the first line and make the header
  // comparison fail.
  if (text.starts_with(kBom)) text.remove_prefix(kBom.size());
  Lines lines(text);
  Parser parser(source);
  std::string line;
  int number = 0;
  while (lines.next(&line, &number)) RZ_TRY(parser.line(line, number));
  return std::move(parser).finish();
}

}  // namespace rz::reg::detail
