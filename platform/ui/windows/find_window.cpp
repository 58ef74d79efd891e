/*
 * Looks a window up by title, first in this process and then by asking the other live processes in
 * turn; the first match wins, and 0 means none.
 */
#include <unistd.h>

#include "platform/text/wide_string.h"
#include "platform/ui/client/automation_json.h"
#include "platform/ui/remote.h"
#include "platform/ui/windows/system.h"

namespace rz::ui {

Hwnd find_window(std::u16string_view title) {
  int own = static_cast<int>(::getpid());
  if (detail::System* s = detail::sys()) {
    std::vector<Hwnd> local = s->directory.find(title);
    if (!local.empty()) return local.front();
  }
  std::string req = detail::Json{{"op", "find"}, {"title", rz::text::to_utf8(title)}}.dump();
  for (int pid : live_endpoints()) {
    if (pid == own) continue;
    // A process that does not answer is passed over, so it cannot hide a match in a later one.
    Result<std::string> reply = endpoint_request(pid, req);
    if (!reply) continue;
    // With exceptions switched off, a malformed reply becomes a discarded value, which the
    // is_object test rejects.
    detail::Json j = detail::Json::parse(*reply, nullptr, false);
    if (!j.is_object() || !j.value("ok", false) || !j.contains("windows") || j["windows"].empty()) continue;
    if (std::optional<Hwnd> h = detail::parse_handle(j["windows"][0])) return *h;
  }
  return 0;
}

}  // namespace rz::ui
