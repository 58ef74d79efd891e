/*
 * Decodes channel and rate words by testing one bit after another from bit 0 up, ignoring bits
 * past the last known channel or rate.
 */
#include "tools/rzctl/radio_units.h"

#include <cstdio>

namespace rzctl {
namespace {

constexpr double kRateMbit[] = {1, 2, 5.5, 11};

std::string mbit_text(double mbit) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%g", mbit);
  return buf;
}

}  // namespace

std::vector<int> channel_numbers(std::uint32_t mask) {
  std::vector<int> out;
  for (int c = 1; c <= kChannelCount; ++c) {
    if (mask >> (c - 1) & 1) out.push_back(c);
  }
  return out;
}

std::string channel_list_text(std::uint32_t mask) {
  std::string out;
  for (int c = 1; c <= kChannelCount; ++c) {
    if (!(mask >> (c - 1) & 1)) continue;
    // Bit number last belongs to channel last + 1, so the loop looks one channel ahead. Mask
    // 0x17FF has bits 0 to 10 and 12 set and gives "1-11, 13".
    int last = c;
    while (last < kChannelCount && (mask >> last & 1)) ++last;
    if (!out.empty()) out += ", ";
    out += std::to_string(c) + (last > c ? "-" + std::to_string(last) : "");
    // The loop's own ++c then steps past the run.
    c = last;
  }
  return out.empty() ? "none" : out;
}

std::vector<double> rates_mbit(std::uint32_t bits) {
  std::vector<double> out;
  for (std::size_t i = 0; i < std::size(kRateMbit); ++i) {
    if (bits >> i & 1) out.push_back(kRateMbit[i]);
  }
  return out;
}

std::string rates_text(std::uint32_t bits) {
  std::string out;
  for (const double r : rates_mbit(bits)) out += (out.empty() ? "" : ", ") + mbit_text(r);
  return out.empty() ? "none" : out + " Mbit/s";
}

}  // namespace rzctl
