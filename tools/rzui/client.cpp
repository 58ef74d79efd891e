#include "tools/rzui/client.h"

#include "platform/text/wide_string.h"
#include "platform/ui/remote.h"

namespace rzui {

std::optional<Json> ask(int pid, const Json& request, std::string* error) {
  std::optional<std::string> reply = rz::ui::endpoint_request(pid, request.dump(), error);
  if (!reply) return std::nullopt;
  Json j = Json::parse(*reply, nullptr, false);
  if (!j.is_object()) {
    *error = "process " + std::to_string(pid) + " answered something that is not JSON";
    return std::nullopt;
  }
  if (!j.value("ok", false)) {
    *error = j.value("error", std::string("request failed"));
    return std::nullopt;
  }
  return j;
}

std::optional<Target> resolve_window(const std::string& w, std::string* error) {
  if (!w.empty() && (w[0] >= '0' && w[0] <= '9')) {
    char* end = nullptr;
    unsigned long long v = std::strtoull(w.c_str(), &end, 0);
    if (end && *end == '\0' && v != 0) return Target{rz::ui::handle_pid(v), static_cast<rz::ui::Hwnd>(v)};
  }
  for (int pid : rz::ui::live_endpoints()) {
    std::string why;
    std::optional<Json> j = ask(pid, Json{{"op", "find"}, {"title", w}}, &why);
    if (!j || !j->contains("windows") || (*j)["windows"].empty()) continue;
    std::string h = (*j)["windows"][0].get<std::string>();
    return Target{pid, static_cast<rz::ui::Hwnd>(std::strtoull(h.c_str(), nullptr, 0))};
  }
  *error = "no window titled \"" + w + "\"";
  return std::nullopt;
}

}  // namespace rzui
