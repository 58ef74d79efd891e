/*
 * Draws signal samples as a row of bars and tells from the environment whether block characters
 * can be used. Each sample becomes one of eight levels, which indexes either the block characters
 * or the ASCII ramp, so both tables must hold kLevels entries.
 */
#include "tools/rzctl/signal_graph.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace rzctl {
namespace {

constexpr std::string_view kBlocks[] = {"\u2581", "\u2582", "\u2583", "\u2584",
                                        "\u2585", "\u2586", "\u2587", "\u2588"};
constexpr std::string_view kAscii = "_.:-=+*#";
constexpr int kLevels = 8;

std::size_t level_of(int dbm) {
  const int span = kGraphHighDbm - kGraphLowDbm;
  // Multiplying before dividing keeps the steps in whole numbers: -60 dBm gives 35 * 8 / 70 = 4,
  // the fifth bar. At -25 dBm the result is 8, which the clamp brings back to 7.
  const int level = (dbm - kGraphLowDbm) * kLevels / span;
  return static_cast<std::size_t>(std::clamp(level, 0, kLevels - 1));
}

bool names_utf8(const char* value) {
  if (value == nullptr) return false;
  std::string v(value);
  for (char& c : v) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return v.find("utf-8") != std::string::npos || v.find("utf8") != std::string::npos;
}

}  // namespace

std::string signal_graph(std::span<const std::optional<int>> dbm, bool unicode) {
  std::string out;
  for (const std::optional<int>& sample : dbm) {
    if (!sample) {
      out += ' ';
    } else if (unicode) {
      out += kBlocks[level_of(*sample)];
    } else {
      out += kAscii[level_of(*sample)];
    }
  }
  return out;
}

bool locale_is_utf8() {
  // The first variable that is set decides, as the C library's lookup does.
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(name);
    // A variable that is set but empty is passed over. LC_ALL=C ends the search with false even
    // when LANG names UTF-8.
    if (value != nullptr && *value != '\0') return names_utf8(value);
  }
  return false;
}

}  // namespace rzctl
