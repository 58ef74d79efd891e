/*
 * Checks values of a parsed document one by one and returns them as plain types. A failed check
 * ends in fail, which throws, so the code after a check can rely on it. A Json value does not know
 * where it sits, so callers pass its pointer along, built up with child, and fail turns that into
 * a line through JsonLines. The reader holds the JsonLines by reference, so it must outlive the
 * reader.
 */
#include "emulator/json_reader.h"

#include <algorithm>
#include <cmath>

#include "emulator/record_name.h"

namespace rz::emu {
namespace {

std::string shown(const nlohmann::json& v) {
  std::string s = v.dump();
  // 37 bytes and three dots keep the quoted value within 40.
  if (s.size() > 40) s = s.substr(0, 37) + "...";
  return s;
}

}  // namespace

void JsonReader::fail(const std::string& pointer, const std::string& reason) const {
  // Drops the leading slash: /stations/1/bssid is reported as stations/1/bssid.
  const std::string where = pointer.empty() ? std::string("(top)") : pointer.substr(1);
  throw ScenarioError(origin_ + ":" + std::to_string(lines_.line_of(pointer)) + ": " + where +
                      ": " + reason);
}

const JsonReader::Json& JsonReader::object(const Json& v, const std::string& ptr) const {
  if (!v.is_object()) fail(ptr, "expected an object, found " + shown(v));
  return v;
}

const JsonReader::Json& JsonReader::array(const Json& v, const std::string& ptr) const {
  if (!v.is_array()) fail(ptr, "expected an array, found " + shown(v));
  return v;
}

// Stops at the first unknown key and reports it under its own pointer, so the line is that of the
// mistyped entry. obj must have passed object() first: for an array, items() would give the
// indexes as keys.
void JsonReader::only_keys(const Json& obj, const std::string& ptr,
                           std::initializer_list<const char*> allowed) const {
  for (const auto& item : obj.items()) {
    // A named reference, not a structured binding: clang 14 (the fuzz build)
    // cannot capture a binding in the lambda below.
    const std::string& key = item.key();
    const bool known =
        std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; });
    if (known) continue;
    std::string list;
    for (const char* a : allowed) list += std::string(list.empty() ? "" : ", ") + a;
    fail(child(ptr, key), "unknown key \"" + key + "\" (known: " + list + ")");
  }
}

std::int64_t JsonReader::integer(const Json& v, const std::string& ptr, std::int64_t low,
                                 std::int64_t high) const {
  std::int64_t n = 0;
  if (v.is_number_integer()) {
    // Must come before the signed read: 18446744073709551615 would turn into -1 there and could
    // pass the range check below.
    if (v.is_number_unsigned() && v.get<std::uint64_t>() > static_cast<std::uint64_t>(high)) {
      fail(ptr, shown(v) + " is out of range (" + std::to_string(low) + " to " +
                    std::to_string(high) + ")");
    }
    n = v.get<std::int64_t>();
  } else if (v.is_string()) {
    // Hexadecimal is easier to read for flags and record words: "0x2A".
    const std::string s = v.get<std::string>();
    std::size_t used = 0;
    try {
      // Base 0 lets the prefix decide: "0x2A", "052" and "42" all give 42.
      n = std::stoll(s, &used, 0);
    } catch (const std::exception&) {
      // Text without digits and text too large for 64 bits both throw; zero sends them to the
      // common refusal below.
      used = 0;
    }
    // A partial read is refused too: "12x" leaves used at 2 of 3. The call stays outside the try
    // block because ScenarioError is a std::exception and would be caught there.
    if (used == 0 || used != s.size()) fail(ptr, "expected an integer, found " + shown(v));
  } else {
    fail(ptr, "expected an integer, found " + shown(v));
  }
  if (n < low || n > high) {
    fail(ptr, std::to_string(n) + " is out of range (" + std::to_string(low) + " to " +
                  std::to_string(high) + ")");
  }
  return n;
}

// Integers are accepted as well and converted.
double JsonReader::number(const Json& v, const std::string& ptr) const {
  if (!v.is_number()) fail(ptr, "expected a number, found " + shown(v));
  const double d = v.get<double>();
  if (!std::isfinite(d)) fail(ptr, "expected a number, found " + shown(v));
  return d;
}

bool JsonReader::boolean(const Json& v, const std::string& ptr) const {
  if (!v.is_boolean()) fail(ptr, "expected true or false, found " + shown(v));
  return v.get<bool>();
}

std::string JsonReader::string(const Json& v, const std::string& ptr, std::size_t max_bytes) const {
  if (!v.is_string()) fail(ptr, "expected a text, found " + shown(v));
  std::string s = v.get<std::string>();
  // Counts bytes, not characters: an accented letter takes two in UTF-8. A text of exactly
  // max_bytes passes.
  if (s.size() > max_bytes) {
    fail(ptr, "text of " + std::to_string(s.size()) + " bytes is longer than " +
                  std::to_string(max_bytes));
  }
  return s;
}

MacAddress JsonReader::mac(const Json& v, const std::string& ptr) const {
  // The kind is tested first because get on a value that is not a string throws nlohmann's own
  // exception, without file or line.
  const auto m = v.is_string() ? parse_mac(v.get<std::string>()) : std::nullopt;
  if (!m) fail(ptr, shown(v) + " is not a station address (six hex bytes: 02:52:5a:10:00:01)");
  return *m;
}

std::uint16_t JsonReader::record_type(const Json& v, const std::string& ptr) const {
  const auto t = v.is_string() ? parse_record_type(v.get<std::string>()) : std::nullopt;
  if (!t) fail(ptr, shown(v) + " is not a record type (\"0xFD21\" or a name like \"STASupRange\")");
  return *t;
}

// A missing key gives nullptr, while a key set to null gives a value that the typed reads then
// refuse. The pointer refers into obj and is good only while obj stays unchanged.
const JsonReader::Json* JsonReader::member(const Json& obj, const char* key) const {
  const auto it = obj.find(key);
  return it == obj.end() ? nullptr : &*it;
}

}  // namespace rz::emu
