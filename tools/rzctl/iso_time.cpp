/*
 * Splits a time point into whole seconds, formatted as a UTC date, and the milliseconds left over.
 */
#include "tools/rzctl/iso_time.h"

#include <cstdio>
#include <ctime>

namespace rzctl {

std::string iso_time_text(std::chrono::system_clock::time_point t) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch());
  const std::time_t seconds = static_cast<std::time_t>(ms.count() / 1000);
  std::tm tm{};
  gmtime_r(&seconds, &tm);
  char date[24];
  std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &tm);
  char out[32];
  // 1500 ms after the epoch gives second 1 and remainder 500, printed as 1970-01-01T00:00:01.500Z.
  std::snprintf(out, sizeof out, "%s.%03dZ", date, static_cast<int>(ms.count() % 1000));
  return out;
}

}  // namespace rzctl
