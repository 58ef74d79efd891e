// Levels in dBm and addresses as the dialogs write them.

#include <gtest/gtest.h>

#include "monitor/ui/dialogs/level_text.h"

namespace rz::monitor::dialogs {
namespace {

TEST(ToolsLevelText, RawLevelsClampToTheCardsRange) {
  struct Case {
    std::uint32_t raw;
    int dbm;
  };
  constexpr Case kCases[] = {
      {100, -49}, {54, -95}, {200, -10}, {0, -102}, {47, -102}, {48, -101},
      {139, -10}, {138, -11}, {255, -10}, {0x164, -49},  // only the low byte counts
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.raw);
    EXPECT_EQ(raw_to_dbm(c.raw), c.dbm);
  }
}

TEST(ToolsLevelText, AddressesInLowerCaseHexPairs) {
  constexpr std::uint8_t kAddress[6] = {0x02, 0x52, 0x5a, 0x0b, 0xff, 0x00};
  EXPECT_EQ(mac_text(kAddress), u"02-52-5a-0b-ff-00");
}

TEST(ToolsLevelText, NumbersSignedDecimal) {
  EXPECT_EQ(decimal_text(-49), u"-49");
  EXPECT_EQ(decimal_text(0), u"0");
  EXPECT_EQ(decimal_text(46), u"46");
}

}  // namespace
}  // namespace rz::monitor::dialogs
