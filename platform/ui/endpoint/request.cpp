/*
 * Parses one line of JSON and tests it against a table of known fields, giving back either the
 * parsed object or an error naming the first field, in table order, whose value has the wrong
 * type. Each table row pairs a name with a FieldType, which selects both the test and the wording
 * of the error.
 */
#include "platform/ui/endpoint/request.h"

#include <cstdint>
#include <limits>

namespace rz::ui::detail {
namespace {

enum class FieldType {
  kText,
  kHandle,
  kInt,     // a count, index, id or offset: 32 bits, signed
  kUint32,  // a message number
  kWord,    // a message parameter: any 64-bit integer, signed or unsigned
};

struct Field {
  const char* name;
  FieldType type;
};

constexpr Field kFields[] = {
    {"op", FieldType::kText},      {"title", FieldType::kText},   {"text", FieldType::kText},
    {"key", FieldType::kText},     {"file", FieldType::kText},    {"hwnd", FieldType::kHandle},
    {"msg", FieldType::kUint32},   {"wparam", FieldType::kWord},  {"lparam", FieldType::kWord},
    {"id", FieldType::kInt},       {"row", FieldType::kInt},      {"index", FieldType::kInt},
    {"dx", FieldType::kInt},       {"dy", FieldType::kInt},       {"command", FieldType::kInt},
};

// Unsigned values are compared with hi alone, so hi must not be negative and lo must not be above
// 0. For 0..4294967295, -1 takes the signed branch and fails; a value with a fraction part, such
// as 2.0, is no integer and fails too.
bool integer_within(const Json& v, std::int64_t lo, std::int64_t hi) {
  if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi);
  if (v.is_number_integer()) return v.get<std::int64_t>() >= lo && v.get<std::int64_t>() <= hi;
  return false;
}

bool has_type(const Json& v, FieldType type) {
  switch (type) {
    case FieldType::kText:
      return v.is_string();
    case FieldType::kHandle:
      return parse_handle(v).has_value();
    case FieldType::kInt:
      return integer_within(v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    case FieldType::kUint32:
      return integer_within(v, 0, std::numeric_limits<std::uint32_t>::max());
    case FieldType::kWord:
      return v.is_number_integer();  // unsigned numbers are integers too
  }
  return false;
}

const char* type_name(FieldType type) {
  switch (type) {
    case FieldType::kText:
      return "a text";
    case FieldType::kHandle:
      return "a window handle";
    case FieldType::kInt:
      return "a 32-bit integer";
    case FieldType::kUint32:
      return "an integer from 0 to 4294967295";
    case FieldType::kWord:
      return "a 64-bit integer";
  }
  return "?";
}

}  // namespace

Result<Json> parse_request(std::string_view line) {
  // With exceptions off, malformed text yields a discarded value, which is not an object and so
  // fails the next test.
  Json j = Json::parse(line, nullptr, false);
  if (!j.is_object() || !j.contains("op")) return Error{"request is not a JSON object with \"op\""};
  for (const Field& f : kFields) {
    auto it = j.find(f.name);
    // An absent field passes, but one present as null is tested and fails.
    if (it == j.end() || has_type(*it, f.type)) continue;
    return Error{std::string("\"") + f.name + "\" must be " + type_name(f.type)};
  }
  return j;
}

}  // namespace rz::ui::detail
