/*
 * Sends one JSON request to a process's endpoint and sorts what comes back into an Answer.
 * resolve_window turns W into a process and a handle: a nonzero number is taken as a handle
 * without asking anyone, and for a title the live endpoints are asked through ask until one has
 * it.
 */
#include "tools/rzui/client.h"

#include "platform/ui/client/endpoint_client.h"

namespace rzui {

Answer ask(int pid, const Json& request) {
  Answer a;
  rz::Result<std::string> reply = rz::ui::endpoint_request(pid, request.dump());
  if (!reply) {
    a.outcome = rz::ui::process_gone(pid) ? Outcome::kGone : Outcome::kUnreachable;
    a.error = "process " + std::to_string(pid) + ": " + reply.message();
    return a;
  }
  // With exceptions off, bad text parses to a value that is no object, and the outcome keeps its
  // default, kUnreachable.
  Json j = Json::parse(*reply, nullptr, false);
  if (!j.is_object()) {
    a.error = "process " + std::to_string(pid) + " answered something that is not JSON";
    return a;
  }
  if (!j.value("ok", false)) {
    a.outcome = Outcome::kRefused;
    a.error = j.value("error", std::string("request failed"));
    return a;
  }
  a.outcome = Outcome::kAnswered;
  a.reply = std::move(j);
  return a;
}

rz::Result<Target> resolve_window(const std::string& w) {
  if (!w.empty() && (w[0] >= '0' && w[0] <= '9')) {
    char* end = nullptr;
    // Base 0 reads 0x10 as 16 and 010 as 8. "3rd floor" stops at the r and is searched for as a
    // title.
    unsigned long long v = std::strtoull(w.c_str(), &end, 0);
    if (end && *end == '\0' && v != 0) return Target{rz::ui::handle_pid(v), static_cast<rz::ui::Hwnd>(v)};
  }
  std::string unanswered;
  for (int pid : rz::ui::live_endpoints()) {
    Answer a = ask(pid, Json{{"op", "find"}, {"title", w}});
    if (a.outcome == Outcome::kUnreachable && unanswered.empty()) unanswered = a.error;
    if (a.outcome != Outcome::kAnswered || !a.reply.contains("windows") || a.reply["windows"].empty()) continue;
    std::string h = a.reply["windows"][0].get<std::string>();
    return Target{pid, static_cast<rz::ui::Hwnd>(std::strtoull(h.c_str(), nullptr, 0))};
  }
  std::string error = "no window titled \"" + w + "\"";
  if (!unanswered.empty()) error += " (" + unanswered + ")";
  return rz::Error{error};
}

}  // namespace rzui
