#pragma once
// A request line of the endpoint, checked before any request runs: a JSON
// object whose "op" is text and whose known fields have their types (texts,
// a window handle, integers within the range each field takes). Unknown
// fields are left alone.

#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/client/automation_json.h"

namespace rz::ui::detail {

// The request object; nullopt with the reason when the line is not one.
std::optional<Json> parse_request(std::string_view line, std::string* why);

}  // namespace rz::ui::detail
