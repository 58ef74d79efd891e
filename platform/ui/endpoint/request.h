#pragma once
// A request line of the endpoint, checked before any request runs: a JSON
// object whose "op" is text and whose known fields have their types (texts,
// a window handle, integers within the range each field takes). Unknown
// fields are left alone.

#include <string_view>

#include "platform/base/result.h"
#include "platform/ui/client/automation_json.h"

namespace rz::ui::detail {

// The request object; an error says why the line is not one.
Result<Json> parse_request(std::string_view line);

}  // namespace rz::ui::detail
