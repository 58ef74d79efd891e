#include "platform/registry/busy_wait.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace rz::reg::detail {
namespace {

constexpr std::chrono::milliseconds kDefaultBound{10000};
constexpr std::chrono::milliseconds kLongestBound{600000};

std::string shown(std::chrono::milliseconds d) {
  if (d.count() % 1000 == 0) return std::to_string(d.count() / 1000) + " s";
  return std::to_string(d.count()) + " ms";
}

}  // namespace

std::chrono::milliseconds busy_bound() {
  const char* text = std::getenv("RZ_REGISTRY_BUSY_MS");
  if (!text) return kDefaultBound;
  long long ms = 0;
  const char* end = text + std::strlen(text);
  const auto [p, ec] = std::from_chars(text, end, ms);
  if (ec != std::errc{} || p != end || ms < 0 || ms > kLongestBound.count()) return kDefaultBound;
  return std::chrono::milliseconds(ms);
}

int BusyWait::on_busy(void* self, int count) {
  return static_cast<BusyWait*>(self)->keep_waiting(count) ? 1 : 0;
}

bool BusyWait::keep_waiting(int count) {
  const Clock::time_point now = Clock::now();
  if (now < giving_up_until_) return false;
  if (count == 0) deadline_ = now + bound_;
  if (now >= deadline_) {
    giving_up_until_ = now + bound_;
    return false;
  }
  // A real wait for another process, whatever clock a test installed.
  const auto pause = std::chrono::milliseconds(std::min(1 << std::min(count, 5), 20));
  std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline_ - now));
  return true;
}

std::string BusyWait::held_message(const std::filesystem::path& file) const {
  return "another program holds " + file.string() + " (it did not let go within " +
         shown(bound_) + ")";
}

BusyWait& busy_wait() {
  static BusyWait w;
  return w;
}

}  // namespace rz::reg::detail
