#include "tools/rzctl/json_output.h"

namespace rzctl {

std::string json_line(const Json& doc, int indent) {
  // ensure_ascii escapes control characters and everything above 0x7F; DEL
  // is the one non-printable character it leaves alone. Structural JSON is
  // printable, so a 0x7F byte can only stand inside a string.
  const std::string text = doc.dump(indent, ' ', true, Json::error_handler_t::replace);
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    if (ch == '\x7f') {
      out += "\\u007f";
    } else {
      out += ch;
    }
  }
  return out;
}

void print_json(const Json& doc, std::FILE* out, int indent) {
  const std::string line = json_line(doc, indent);
  std::fwrite(line.data(), 1, line.size(), out);
  std::fputc('\n', out);
  std::fflush(out);
}

}  // namespace rzctl
