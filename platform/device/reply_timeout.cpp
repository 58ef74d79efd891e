/*
 * Keeps the reply timeout set by the program in one atomic shared by the whole process, and reads
 * the environment's number afresh at each query. A set value wins; clearing it brings back the
 * environment's number or the 3000 ms default.
 */
#include <atomic>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "platform/device/device.h"
#include "platform/device/reply_timeout.h"

namespace rz::device {
namespace {

constexpr std::uint32_t kDefaultTimeoutMs = 3000;
// Negative and held in 64 bits, so no 32-bit timeout a caller sets, 0 included, can be mistaken
// for unset.
constexpr std::int64_t kUnset = -1;

std::atomic<std::int64_t>& configured() {
  static std::atomic<std::int64_t> ms{kUnset};
  return ms;
}

}  // namespace

namespace detail {

std::optional<std::uint32_t> configured_reply_timeout_ms() {
  const std::int64_t ms = configured().load();
  if (ms == kUnset) return std::nullopt;
  return static_cast<std::uint32_t>(ms);
}

// RZ_DEVICE_TIMEOUT_MS as a decimal number of milliseconds; anything else
// gives the default.
std::uint32_t environment_reply_timeout_ms() {
  const char* s = std::getenv("RZ_DEVICE_TIMEOUT_MS");
  if (!s || !*s) return kDefaultTimeoutMs;
  std::uint32_t v = 0;
  const char* end = s + std::strlen(s);
  auto [p, ec] = std::from_chars(s, end, v);
  // The whole string must parse: "250" gives 250, while "250ms" leaves text over and "4294967296"
  // overflows, so both give 3000.
  return (ec == std::errc{} && p == end) ? v : kDefaultTimeoutMs;
}

}  // namespace detail

void set_reply_timeout_ms(std::uint32_t ms) { configured().store(ms); }

void clear_reply_timeout_ms() { configured().store(kUnset); }

std::uint32_t reply_timeout_ms() {
  return detail::configured_reply_timeout_ms().value_or(detail::environment_reply_timeout_ms());
}

}  // namespace rz::device
