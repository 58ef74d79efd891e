/*
 * Feeds the menu-bar record parser one hand-built byte array, first whole and then cut short. The
 * whole record must yield the fields spelled out beside its bytes, read as little-endian pairs:
 * 0x48, 0x9C is command 40008. The cut ones must fail with a message.
 */
#include "platform/shell/menu_bar_record.h"

#include <gtest/gtest.h>

#include <array>

namespace rz::shell {
namespace {

// The monitor's record 148: two drop-down buttons, "Tools" and "Advanced".
constexpr std::array<std::uint8_t, 32> kRecord = {
    148, 0, 2, 0,                                                   // menu 148, 2 buttons
    0xFE, 0xFF, 0x48, 0x9C, 4, 0, 0x18, 0, 0x52, 0x9C, 0, 0, 0, 0,  // 40008, "Tools" 40018, popup 0
    0xFE, 0xFF, 0x54, 0x9C, 4, 0, 0x18, 0, 0x56, 0x9C, 0, 0, 1, 0,  // 40020, "Advanced" 40022, popup 1
};

TEST(MenuBarRecord, ReadsTheButtons) {
  Result<MenuBarRecord> r = parse_menu_bar_record(kRecord);
  ASSERT_TRUE(r) << r.message();
  EXPECT_EQ(r->menu_id, 148);
  ASSERT_EQ(r->buttons.size(), 2u);
  struct Want {
    std::uint16_t command, string_id, popup;
  };
  constexpr Want kWant[] = {{40008, 40018, 0}, {40020, 40022, 1}};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r->buttons[i].image, kNoImage);
    EXPECT_EQ(r->buttons[i].command, kWant[i].command);
    EXPECT_EQ(r->buttons[i].state, 4);
    EXPECT_EQ(r->buttons[i].style, 0x18);
    EXPECT_EQ(r->buttons[i].string_id, kWant[i].string_id);
    EXPECT_EQ(r->buttons[i].popup_index, kWant[i].popup);
  }
}

TEST(MenuBarRecord, RefusesRecordsShorterThanTheyClaim) {
  // The header takes 4 bytes and a button 14, so the whole record is 4 + 2 * 14 = 32. The lengths
  // stop inside the header, after one of two claimed buttons, and one byte early.
  constexpr std::size_t kLengths[] = {0, 3, 4 + 14, 31};
  for (std::size_t n : kLengths) {
    SCOPED_TRACE(n);
    const Result<MenuBarRecord> r = parse_menu_bar_record(std::span<const std::uint8_t>(kRecord.data(), n));
    ASSERT_FALSE(r);
    EXPECT_FALSE(r.message().empty());
  }
}

}  // namespace
}  // namespace rz::shell
