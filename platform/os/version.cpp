/*
 * Answers the version query from a configured string: the override first, then the environment,
 * then "3.0". The string is looked up and parsed anew on each query, so a changed setting takes
 * effect at the next call. Failures leave an error code through set_last_error.
 */
#include "platform/os/version.h"

#include <charconv>
#include <cstdlib>
#include <mutex>
#include <string_view>

#include "platform/os/last_error.h"

namespace rz::os {

namespace {

constexpr std::uint32_t kPlatformIdCe = 3;
constexpr std::uint32_t kErrorInvalidParameter = 87;
constexpr std::uint32_t kErrorNotSupported = 50;

std::mutex g_mu;
std::optional<std::string> g_override;

std::string configured_version() {
  {
    // The override is copied while the lock is held, so a later change cannot touch the returned
    // string. An empty override counts as set and fails to parse, whereas an empty environment
    // value falls back to "3.0".
    std::lock_guard<std::mutex> lock(g_mu);
    if (g_override) return *g_override;
  }
  const char* env = std::getenv("RZ_OS_VERSION");
  return (env != nullptr && *env != '\0') ? std::string(env) : std::string("3.0");
}

bool parse_number(std::string_view s, std::uint32_t* out) {
  if (s.empty()) return false;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), *out);
  // from_chars stops at the first non-digit, so the end check is what rejects "0.1".
  return ec == std::errc() && end == s.data() + s.size();
}

// "MAJOR.MINOR"; anything else (also "fail") makes the query fail.
bool parse_version(std::string_view s, std::uint32_t* major, std::uint32_t* minor) {
  const auto dot = s.find('.');
  return dot != std::string_view::npos && parse_number(s.substr(0, dot), major) &&
         parse_number(s.substr(dot + 1), minor);
}

}  // namespace

bool get_version(OsVersionInfo* info) {
  if (info == nullptr || info->size != sizeof(OsVersionInfo)) {
    set_last_error(kErrorInvalidParameter);
    return false;
  }
  // Parsing goes into locals because "3.x" stores the major 3 before the minor fails; the caller's
  // record must stay untouched then.
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
  if (!parse_version(configured_version(), &major, &minor)) {
    set_last_error(kErrorNotSupported);
    return false;
  }
  info->major = major;
  info->minor = minor;
  info->build = 0;
  info->platform_id = kPlatformIdCe;
  info->service_pack[0] = 0;
  return true;
}

void set_version_override(std::optional<std::string> version) {
  std::lock_guard<std::mutex> lock(g_mu);
  g_override = std::move(version);
}

}  // namespace rz::os
