#include "platform/os/device_root.h"

#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/os/path_match.h"
#include "platform/text/wide_string.h"

namespace rz::os {

namespace fs = std::filesystem;

namespace {

std::mutex g_mu;
fs::path g_override;

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v != nullptr ? std::string(v) : std::string();
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

// Splits a platform path into its components, resolving "." and ".." as the
// device does before any folder is looked at. ".." at the top stays at the
// top (as "\..\x" is "\x" on the device), so no path leaves the device root.
std::vector<std::string> components(std::string_view path) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < path.size()) {
    while (i < path.size() && is_separator(path[i])) ++i;
    std::size_t j = i;
    while (j < path.size() && !is_separator(path[j])) ++j;
    const std::string_view part = path.substr(i, j - i);
    if (part == "..") {
      if (!out.empty()) out.pop_back();
    } else if (!part.empty() && part != ".") {
      out.emplace_back(part);
    }
    i = j;
  }
  return out;
}

}  // namespace

fs::path device_root() {
  {
    std::lock_guard<std::mutex> lock(g_mu);
    if (!g_override.empty()) return g_override;
  }
  if (std::string root = env("RZ_ROOT"); !root.empty()) return root;
  if (std::string home = env("HOME"); !home.empty()) return fs::path(home) / ".rzdevice";
  return fs::path("/tmp") / ("rzdevice-" + std::to_string(::getuid()));
}

fs::path map_path(std::u16string_view platform_path) {
  // Platform texts end at their terminator; nothing after it names a file.
  platform_path =
      platform_path.substr(0, text::wlen_bounded(platform_path.data(), platform_path.size()));
  // There is no current folder on the device: rooted and bare names both
  // start at the top.
  fs::path host = device_root();
  bool existing = true;  // every component so far names an existing entry
  for (const std::string& part : components(text::to_utf8(platform_path))) {
    if (existing) {
      if (std::optional<std::string> match = find_entry_nocase(host, part)) {
        host /= *match;
        continue;
      }
      existing = false;
    }
    host /= part;
  }
  return host;
}

void set_device_root_override(const fs::path& root) {
  std::lock_guard<std::mutex> lock(g_mu);
  g_override = root;
}

}  // namespace rz::os
