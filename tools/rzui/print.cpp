/*
 * Prints the endpoint's JSON replies as lines for a person to read. The callers pass the array or
 * object found in a reply, and fields are mostly read with a default, so that an absent flag or
 * number prints as its plain state. Titles, item texts and cell texts go through quoted, and so
 * through terminal_safe, before they reach the terminal. Details of a control follow its line,
 * indented by two spaces.
 */
#include "tools/rzui/print.h"

#include <string>

namespace rzui {
namespace {

// Anything but an array of four prints as [], so a missing rectangle keeps its column in the line.
std::string rect_text(const Json& r) {
  if (!r.is_array() || r.size() != 4) return "[]";
  return "[" + std::to_string(r[0].get<int>()) + "," + std::to_string(r[1].get<int>()) + "," +
         std::to_string(r[2].get<int>()) + "," + std::to_string(r[3].get<int>()) + "]";
}

std::string quoted(const std::string& text) { return "\"" + terminal_safe(text) + "\""; }
std::string quoted(const Json& j, const char* key) { return quoted(j.value(key, std::string())); }

// Calls itself for nested menus, two spaces deeper at each level: depth 1 starts at column 2, its
// submenu at column 4.
void print_menu(std::FILE* out, const Json& items, int depth) {
  for (const Json& i : items) {
    std::string pad(static_cast<std::size_t>(depth * 2), ' ');
    // Tested first, because an entry with items of its own is a heading and is printed without a
    // command number.
    if (i.contains("items")) {
      std::fprintf(out, "%s%s\n", pad.c_str(), quoted(i, "text").c_str());
      print_menu(out, i["items"], depth + 1);
    } else if (i.value("separator", false)) {
      std::fprintf(out, "%s----\n", pad.c_str());
    } else {
      std::fprintf(out, "%s%s %d%s\n", pad.c_str(), quoted(i, "text").c_str(), i.value("command", 0),
                   i.value("checked", false) ? " checked" : "");
    }
  }
}

}  // namespace

void print_windows(std::FILE* out, int pid, const Json& windows) {
  for (const Json& w : windows) {
    std::fprintf(out, "%s pid=%d %s %s%s %s %s\n", w.value("handle", std::string()).c_str(), pid,
                 w.value("kind", std::string()).c_str(), w.value("visible", false) ? "visible" : "hidden",
                 w.value("foreground", false) ? " foreground" : "", rect_text(w["rect"]).c_str(),
                 quoted(w, "title").c_str());
  }
}

void print_controls(std::FILE* out, const Json& controls) {
  for (const Json& c : controls) {
    std::fprintf(out, "%s id=%d %s %s%s %s %s\n", c.value("handle", std::string()).c_str(), c.value("id", 0),
                 c.value("kind", std::string()).c_str(), c.value("visible", false) ? "visible" : "hidden",
                 c.value("enabled", true) ? "" : " disabled", rect_text(c["rect"]).c_str(), quoted(c, "text").c_str());
    // Printed when at least one of the two scroll bars is there; a list that fits its window gets
    // no scroll line.
    if (c.contains("scroll") && (c["scroll"].value("vertical", false) || c["scroll"].value("horizontal", false))) {
      std::fprintf(out, "  ");
      print_scroll(out, c["scroll"]);
    }
    if (c.value("kind", std::string()) == "edit") {
      std::fprintf(out, "  caret %d limit %d%s%s%s\n", c.value("caret", 0), c.value("limit", 0),
                   c.value("focused", false) ? " focused" : "", c.value("password", false) ? " password" : "",
                   c.value("read_only", false) ? " read-only" : "");
    }
    // Picture names come from the reply too, so they are quoted and escaped like texts.
    if (c.contains("picture")) std::fprintf(out, "  picture %s\n", quoted(c, "picture").c_str());
    if (c.contains("items")) {
      int i = 0;
      for (const Json& t : c["items"]) {
        // The selection defaults to -1, which matches no index, so without one no row gets the
        // star. A blank takes its place to keep the numbers aligned.
        std::fprintf(out, "  %s%d %s\n", i == c.value("selection", -1) ? "*" : " ", i, quoted(t.get<std::string>()).c_str());
        ++i;
      }
    }
    if (c.contains("columns")) {
      std::string heads;
      // A column shows as its heading and width, for example "Network Name"/100.
      for (const Json& col : c["columns"]) heads += " " + quoted(col, "heading") + "/" + std::to_string(col.value("width", 0));
      std::fprintf(out, "  columns%s\n", heads.c_str());
      int i = 0;
      // Rows are read when the control has columns, so a reply with columns must carry rows as
      // well.
      for (const Json& row : c["rows"]) {
        std::string cells;
        for (const Json& cell : row) cells += " " + quoted(cell.get<std::string>());
        std::fprintf(out, "  %s%d%s\n", i == c.value("selection", -1) ? "*" : " ", i, cells.c_str());
        ++i;
      }
    }
    if (c.contains("buttons")) {
      std::string names;
      for (const Json& b : c["buttons"]) names += " " + quoted(b.get<std::string>());
      std::fprintf(out, "  buttons%s%s\n", names.c_str(), c.value("close_button", false) ? " [close]" : "");
    }
    // Starts at depth 1 so that the menu is indented under its control.
    if (c.contains("menu")) print_menu(out, c["menu"], 1);
  }
}

void print_scroll(std::FILE* out, const Json& scroll) {
  std::fprintf(out, "scroll x=%d/%d row=%d/%d\n", scroll.value("x", 0), scroll.value("max_x", 0), scroll.value("row", 0),
               scroll.value("max_row", 0));
}

void print_tray(std::FILE* out, const Json& icons) {
  for (const Json& i : icons) {
    std::fprintf(out, "%s id=%u %s\n", i.value("owner", std::string()).c_str(), i.value("id", 0u),
                 quoted(i, "picture").c_str());
  }
}

std::string terminal_safe(const std::string& utf8) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(utf8.size());
  // Writes one byte as four characters: 0x1b has the high digit 1 and the low digit b and becomes
  // \x1b.
  auto escape = [&](unsigned char b) {
    out += "\\x";
    out += kHex[b >> 4];
    out += kHex[b & 15];
  };
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    // UTF-8 encodes the C1 controls U+0080 to U+009F as 0xC2 and a second byte of the same value.
    // The length check comes first, so a lone 0xC2 at the end is copied as it is.
    const bool c1 = b == 0xC2 && i + 1 < utf8.size() &&
                    static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(utf8[i + 1]) <= 0x9F;
    if (b == '\\') {
      out += "\\\\";
    } else if (b < 0x20 || b == 0x7F) {
      escape(b);
    } else if (c1) {
      // The second byte is shown and the first dropped: C2 85 becomes \x85. The increment steps
      // over the pair.
      escape(static_cast<unsigned char>(utf8[++i]));
    } else {
      // Other bytes pass unchanged, so letters beyond ASCII stay readable: C3 A9 remains an e with
      // an acute accent.
      out += static_cast<char>(b);
    }
  }
  return out;
}

}  // namespace rzui
