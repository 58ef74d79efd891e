#include "platform/os/device_root.h"

#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <vector>

#include "platform/os/folder_index.h"
#include "platform/os/host_path.h"
#include "platform/os/path_match.h"
#include "platform/text/wide_string.h"

namespace rz::os {

namespace fs = std::filesystem;

namespace {

std::mutex g_mu;
fs::path g_override;

bool is_separator(char c) { return c == '\\' || c == '/'; }

// Splits a platform path into its components, resolving "." and ".." as the
// device does before any folder is looked at. ".." at the top stays at the
// top (as "\..\x" is "\x" on the device), so no path leaves the device root.
// The parts point into path.
std::vector<std::string_view> components(std::string_view path) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < path.size()) {
    while (i < path.size() && is_separator(path[i])) ++i;
    std::size_t j = i;
    while (j < path.size() && !is_separator(path[j])) ++j;
    const std::string_view part = path.substr(i, j - i);
    if (part == "..") {
      if (!out.empty()) out.pop_back();
    } else if (!part.empty() && part != ".") {
      out.push_back(part);
    }
    i = j;
  }
  return out;
}

// The device root as host text; device_root() without building a path.
std::string device_root_text() {
  {
    std::lock_guard<std::mutex> lock(g_mu);
    if (!g_override.empty()) return g_override.native();
  }
  if (const char* root = std::getenv("RZ_ROOT"); root != nullptr && *root != 0) return root;
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != 0) {
    return (fs::path(home) / ".rzdevice").native();
  }
  return "/tmp/rzdevice-" + std::to_string(::getuid());
}

enum class Walk {
  kMap,          // every component looked up as map_path does
  kGiven,        // no folder looked at
  kGivenMissing  // as kMap, the last one among its folder's names only (host_path.h)
};

// The host path as text: built as a string and made a path once at most,
// since it runs for every trace line of the API library.
std::string host_path(std::u16string_view platform_path, Walk walk) {
  // Platform texts end at their terminator; nothing after it names a file.
  platform_path =
      platform_path.substr(0, text::wlen_bounded(platform_path.data(), platform_path.size()));
  // There is no current folder on the device: rooted and bare names both
  // start at the top.
  std::string host = device_root_text();
  const std::string utf8 = text::to_utf8(platform_path);
  const std::vector<std::string_view> parts = components(utf8);
  bool existing = walk != Walk::kGiven;  // every component so far names an existing entry
  bool as_given = true;                  // ... and in the spelling given
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const std::string_view part = parts[i];
    std::optional<std::string> match;
    if (existing) {
      const bool last = i + 1 == parts.size();
      match = walk == Walk::kGivenMissing && last && as_given
                  ? detail::find_folded_entry(host, part, detail::Spelling::kExactFirst)
                  : find_entry_nocase(host, part);
      existing = match.has_value();
      as_given = as_given && match && *match == part;
    }
    if (host.empty() || host.back() != '/') host += '/';
    host += match ? std::string_view(*match) : part;
  }
  return host;
}

}  // namespace

fs::path device_root() { return device_root_text(); }

fs::path map_path(std::u16string_view platform_path) { return host_path(platform_path, Walk::kMap); }

namespace detail {

std::string given_host_path(std::u16string_view platform_path) {
  return host_path(platform_path, Walk::kGiven);
}

std::string map_missing_host_path(std::u16string_view platform_path) {
  return host_path(platform_path, Walk::kGivenMissing);
}

}  // namespace detail

void set_device_root_override(const fs::path& root) {
  std::lock_guard<std::mutex> lock(g_mu);
  g_override = root;
}

}  // namespace rz::os
