// The integer conversions follow C's printf exactly, so the host's 8-bit
// snprintf serves as an oracle over every combination of flags, width and
// precision.

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <string>

#include "platform/text/wide_format.h"
#include "platform/text/wide_string.h"

namespace rz::text {
namespace {

std::string directive(unsigned flag_bits, const char* width, const char* precision, char conv) {
  static constexpr char kFlags[] = "-+ 0#";
  std::string d = "%";
  for (int i = 0; i < 5; ++i) {
    // '#' is defined by C only for the hex conversions.
    if ((flag_bits & (1u << i)) && !(kFlags[i] == '#' && conv != 'x' && conv != 'X'))
      d += kFlags[i];
  }
  return d + width + precision + conv;
}

TEST(TextWideFormatOracle, IntegersMatchHostPrintf) {
  static constexpr const char* kWidths[] = {"", "1", "5", "12"};
  static constexpr const char* kPrecisions[] = {"", ".", ".0", ".1", ".5", ".12"};
  static constexpr char kConversions[] = {'d', 'i', 'u', 'x', 'X'};
  static constexpr int kValues[] = {0, 1, -1, 42, -42, 0xBEEF, INT_MIN, INT_MAX};
  int checked = 0;
  for (unsigned flags = 0; flags < 32; ++flags) {
    for (const char* width : kWidths) {
      for (const char* precision : kPrecisions) {
        for (char conv : kConversions) {
          const std::string d = "[" + directive(flags, width, precision, conv) + "]";
          const std::u16string wd = widen(d);
          for (int v : kValues) {
            char expected[64];
            std::snprintf(expected, sizeof expected, d.c_str(), v);
            char16_t actual[64];
            ASSERT_GE(wformat(actual, std::size(actual), wd.c_str(), v), 0);
            ASSERT_EQ(narrow(actual), expected) << d << " of " << v;
            ++checked;
          }
        }
      }
    }
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace rz::text
