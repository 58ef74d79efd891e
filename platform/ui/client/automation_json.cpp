/*
 * Converts between handles, requests and replies and their JSON form, for both ends of the
 * endpoint's protocol.
 */
#include "platform/ui/client/automation_json.h"

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

namespace rz::ui::detail {

std::string handle_text(Hwnd h) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "0x%" PRIx64, static_cast<std::uint64_t>(h));
  return buf;
}

std::optional<Hwnd> parse_handle_text(const std::string& s) {
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  // strtoull() sets errno on overflow but does not clear it, so an older error would make a good
  // handle fail.
  errno = 0;
  unsigned long long v = std::strtoull(s.c_str(), &end, 0);
  // end must have reached the terminator, so trailing characters as in "12x" are refused.
  if (errno != 0 || !end || *end != '\0') return std::nullopt;
  return static_cast<Hwnd>(v);
}

std::optional<Hwnd> parse_handle(const Json& v) {
  // The JSON parser stores whole numbers from 0 up as unsigned, so 5 passes, while -5 and 5.0 give
  // nullopt.
  if (v.is_number_unsigned()) return v.get<std::uint64_t>();
  if (v.is_string()) return parse_handle_text(v.get<std::string>());
  return std::nullopt;
}

std::string post_request_json(Hwnd h, std::uint32_t msg, WParam w, LParam l) {
  Json j{{"op", "post"},
         {"hwnd", handle_text(h)},
         {"msg", msg},
         {"wparam", static_cast<std::uint64_t>(w)},
         {"lparam", static_cast<std::int64_t>(l)}};
  return j.dump();
}

bool reply_ok(const std::string& reply) {
  Json j = Json::parse(reply, nullptr, false);
  return j.is_object() && j.value("ok", false);
}

std::string error_reply(const std::string& message) { return reply_text(Json{{"ok", false}, {"error", message}}); }

// The indent of -1 keeps the reply free of line breaks; the client takes the first newline as its
// end.
std::string reply_text(const Json& reply) { return reply.dump(-1, ' ', false, Json::error_handler_t::replace); }

Json rect_json(const Rect& r) { return Json::array({r.left, r.top, r.right, r.bottom}); }

}  // namespace rz::ui::detail
