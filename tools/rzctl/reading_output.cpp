#include "tools/rzctl/reading_output.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "tools/rzctl/safe_text.h"

namespace rzctl {
namespace {

using Row = std::vector<std::pair<std::string, std::string>>;

// Null becomes empty text, so a field that does not apply still keeps its place in a terse line.
std::string scalar_text(const Json& v) {
  if (v.is_null()) return "";
  if (v.is_boolean()) return v.get<bool>() ? "yes" : "no";
  if (v.is_string()) return terminal_text(v.get<std::string>());
  return v.dump();
}

// Walks the value depth first and adds one pair per leaf, named by the path to it: a member b
// inside a becomes "a.b". An empty object adds nothing.
void flatten(const std::string& prefix, const Json& v, Row* out) {
  if (v.is_object()) {
    for (const auto& [key, member] : v.items()) {
      flatten(prefix.empty() ? key : prefix + "." + key, member, out);
    }
  } else if (v.is_array() &&
             std::none_of(v.begin(), v.end(), [](const Json& e) { return e.is_structured(); })) {
    // An array of plain values stays one field: [1,2,5.5] becomes "1,2,5.5", and an empty array
    // gives an empty value.
    std::string joined;
    for (const Json& e : v) joined += (joined.empty() ? "" : ",") + scalar_text(e);
    out->emplace_back(prefix, joined);
  } else if (v.is_array()) {
    // Once one element is an object or array, each element gets its index in the path, as in
    // "list.0.name".
    for (std::size_t i = 0; i < v.size(); ++i) flatten(prefix + "." + std::to_string(i), v[i], out);
  } else {
    out->emplace_back(prefix, scalar_text(v));
  }
}

std::vector<std::string> split_fields(const std::string& list) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start <= list.size()) {
    // Without a further comma find gives npos, which min turns into the end of the list; start
    // then passes size() and ends the loop. Empty names are dropped, so "a,,b" gives a and b.
    const std::size_t comma = std::min(list.find(',', start), list.size());
    if (comma > start) out.push_back(list.substr(start, comma - start));
    start = comma + 1;
  }
  return out;
}

const std::string* find_exact(const Row& row, std::string_view name) {
  for (const auto& [key, value] : row) {
    if (key == name) return &value;
  }
  return nullptr;
}

// A member inside one that is null now ("quality.signal_dbm" with no link)
// is there, empty: a script's fields do not come and go with the link.
const std::string* find_field(const Row& row, const std::string& name) {
  if (const std::string* v = find_exact(row, name)) return v;
  static const std::string kEmpty;
  for (std::size_t dot = name.find('.'); dot != std::string::npos; dot = name.find('.', dot + 1)) {
    if (const std::string* v = find_exact(row, std::string_view(name).substr(0, dot)); v && v->empty())
      return &kEmpty;
  }
  return nullptr;
}

// Texts arrive as terminal_text made them, backslashes doubled already.
std::string terse_value(const std::string& v) {
  std::string out;
  for (const char c : v) {
    if (c == ':') out += '\\';
    out += c;
  }
  return out;
}

// Only the chosen fields of every row; *unknown names one no row has.
std::vector<Row> chosen(const std::vector<Row>& rows, const std::vector<std::string>& fields,
                        std::string* unknown) {
  std::vector<Row> out;
  for (const Row& row : rows) {
    Row picked;
    // A row without the field gets an empty value, so each picked row has one cell per requested
    // field, which print_table relies on.
    for (const std::string& f : fields) {
      const std::string* v = find_field(row, f);
      picked.emplace_back(f, v ? *v : std::string());
    }
    out.push_back(std::move(picked));
  }
  // Rows may differ in their members, so one row with the field is enough. With no rows there is
  // nothing to check against and the name is accepted.
  for (const std::string& f : fields) {
    const bool known = std::any_of(rows.begin(), rows.end(),
                                   [&](const Row& r) { return find_field(r, f) != nullptr; });
    if (!known && !rows.empty()) {
      *unknown = f;
      break;
    }
  }
  return out;
}

std::string known_fields(const std::vector<Row>& rows) {
  std::string out;
  if (rows.empty()) return out;
  for (const auto& [key, value] : rows.front()) out += (out.empty() ? "" : ",") + key;
  return out;
}

// Rows must not have more cells than fields has names, because widths is sized from fields and
// indexed by cell.
void print_table(const std::vector<Row>& rows, const std::vector<std::string>& fields) {
  std::vector<std::size_t> widths;
  for (const std::string& f : fields) widths.push_back(f.size());
  for (const Row& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      widths[i] = std::max(widths[i], text_columns(row[i].second));
    }
  }
  const auto line = [&](const std::vector<std::string>& cells) {
    std::string out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
      std::string cell = cells[i];
      // The last column gets no trailing spaces. widths[i] is at least as wide as each value in
      // its column, so a 3-column value under a width of 6 gets 5 spaces.
      if (i + 1 < cells.size()) cell.append(widths[i] - text_columns(cell) + 2, ' ');
      out += cell;
    }
    std::printf("%s\n", out.c_str());
  };
  std::vector<std::string> head;
  for (const std::string& f : fields) {
    std::string h = f;
    std::transform(h.begin(), h.end(), h.begin(), [](char c) {
      return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    });
    head.push_back(h);
  }
  line(head);
  for (const Row& row : rows) {
    std::vector<std::string> cells;
    for (const auto& [key, value] : row) cells.push_back(value);
    line(cells);
  }
}

// The fields --fields or --get-values names; "all" is empty (every field).
std::string asked_fields(const Invocation& call, std::string_view common) {
  const std::string* list = call.value("--get-values");
  if (!list) list = call.value("--fields");
  if (*list == "common") return std::string(common);
  return *list == "all" ? std::string() : *list;
}

}  // namespace

std::optional<int> print_reading(const Invocation& call, Json doc, const char* rows,
                                 std::string_view common) {
  const bool values_only = call.value("--get-values") != nullptr;
  const bool terse = call.flag("--terse") || values_only;
  const bool some_fields = call.value("--fields") || values_only;
  if (call.flag("--json") && (terse || some_fields)) {
    return usage_error(call, "give --json, or --terse and --fields");
  }
  if (values_only && call.value("--fields")) return usage_error(call, "give --fields or --get-values");
  if (call.flag("--json")) {
    doc[kSchemaKey] = kSchemaVersion;
    print_json(doc);
    return kExitOk;
  }
  if (!terse && !some_fields) return std::nullopt;
  if (const std::string* list = values_only ? call.value("--get-values") : call.value("--fields");
      list && split_fields(*list).empty()) {
    return usage_error(call, "--fields needs field names");
  }

  std::vector<Row> flat;
  const bool many = rows != nullptr;
  for (const Json& r : many ? doc[rows] : Json::array({doc})) {
    Row row;
    flatten("", r, &row);
    flat.push_back(std::move(row));
  }
  std::vector<std::string> fields;
  const std::string asked = some_fields ? asked_fields(call, common) : std::string();
  if (!asked.empty()) {
    fields = split_fields(asked);
    std::string unknown;
    flat = chosen(flat, fields, &unknown);
    if (!unknown.empty()) {
      Row all;
      flatten("", many ? (doc[rows].empty() ? Json::object() : doc[rows][0]) : doc, &all);
      return usage_error(call, "no field \"" + terminal_text(unknown) + "\"; the fields are " +
                                   known_fields({all}));
    }
  } else if (!flat.empty()) {
    for (const auto& [key, value] : flat.front()) fields.push_back(key);
  }
  if (terse) {
    for (const Row& row : flat) {
      std::string line;
      for (std::size_t i = 0; i < row.size(); ++i)
        line += (i ? ":" : "") + terse_value(row[i].second);
      std::printf("%s\n", line.c_str());
    }
  } else if (!many) {
    for (const auto& [key, value] : flat.front())
      std::printf("%s: %s\n", key.c_str(), value.c_str());
  } else {
    print_table(flat, fields);
  }
  std::fflush(stdout);
  return kExitOk;
}

}  // namespace rzctl
