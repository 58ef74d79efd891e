/*
 * Each query goes as one JSON request to the endpoint of process pid, and ask() turns a failed
 * request, unparsable text or a refusal into nullopt, which callers report as empty or false.
 */
#include "bench/ui_probe.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#include "platform/ui/remote.h"

namespace rz::bench {
namespace {

using Json = nlohmann::json;

std::optional<Json> ask(int pid, const Json& request) {
  const rz::Result<std::string> reply = rz::ui::endpoint_request(pid, request.dump());
  if (!reply) return std::nullopt;
  // With exceptions off, bad JSON comes back as a discarded value; a reply without "ok" counts as
  // refused.
  Json j = Json::parse(*reply, nullptr, false);
  if (j.is_discarded() || !j.value("ok", false)) return std::nullopt;
  return j;
}

}  // namespace

bool has_endpoint(int pid) {
  std::error_code ec;
  // The error code keeps a failed lookup from throwing; it reads as false.
  return std::filesystem::exists(rz::ui::endpoint_path(pid), ec);
}

std::string tray_picture(int pid) {
  const std::optional<Json> j = ask(pid, {{"op", "tray"}});
  if (!j || !j->contains("icons") || (*j)["icons"].empty()) return {};
  return (*j)["icons"][0].value("picture", std::string());
}

std::string visible_dialog(int pid) {
  const std::optional<Json> j = ask(pid, {{"op", "windows"}});
  if (!j || !j->contains("windows")) return {};
  for (const Json& w : (*j)["windows"]) {
    // The first match in reply order wins; absent fields rule a window out.
    if (w.value("kind", std::string()) == "dialog" && w.value("visible", false)) {
      return w.value("handle", std::string());
    }
  }
  return {};
}

bool tap_tray(int pid) { return ask(pid, {{"op", "tap-tray"}}).has_value(); }

bool close_window(int pid, const std::string& handle) {
  return ask(pid, {{"op", "key"}, {"hwnd", handle}, {"key", "close"}}).has_value();
}

}  // namespace rz::bench
