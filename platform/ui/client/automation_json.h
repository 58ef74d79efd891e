#pragma once
// The JSON of the endpoint's protocol: one request object per line, one
// reply object per line. Handles travel as hex text ("0x12ab00000004").

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/ui/types.h"

namespace rz::ui::detail {

using Json = nlohmann::json;

std::string handle_text(Hwnd h);
// Accepts "0x..." hex text, decimal text or a number.
std::optional<Hwnd> parse_handle(const Json& v);
std::optional<Hwnd> parse_handle_text(const std::string& s);

std::string post_request_json(Hwnd h, std::uint32_t msg, WParam w, LParam l);
bool reply_ok(const std::string& reply);
std::string error_reply(const std::string& message);
// A reply as one line; texts that are not UTF-8 come out with U+FFFD in
// place of their bad bytes rather than throwing.
std::string reply_text(const Json& reply);
Json rect_json(const Rect& r);

}  // namespace rz::ui::detail
