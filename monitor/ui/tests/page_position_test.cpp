// The status page's position rules without the shell.

#include <gtest/gtest.h>

#include "monitor/ui/page_position.h"

namespace rz::monitor {
namespace {

using rz::ui::Point;
using rz::ui::Rect;
using rz::ui::Size;

constexpr Size kWide{640, 240};

// Half of the page must stay on the screen at the left, right and bottom, and its top may not be
// above it. For a 300 x 100 page this means right >= 150, left <= 640 - 150 = 490 and 0 <= top <=
// 240 - 50 = 190; otherwise the centred position is saved.
TEST(PagePosition, Saving) {
  struct Case {
    const char* name;
    Rect page;  // a 300 x 100 page
    Point saved;
  };
  constexpr Point kCentred{(640 - 300) / 2, (240 - 100) / 2};
  constexpr Case kCases[] = {
      {"on screen", {40, 30, 340, 130}, {40, 30}},
      {"left edge off, right edge past half the width", {-10, 20, 290, 120}, {-10, 20}},
      {"right edge exactly at half the width", {-150, 20, 150, 120}, {-150, 20}},
      {"right edge short of half the width", {-151, 20, 149, 120}, kCentred},
      {"above the screen", {40, -1, 340, 99}, kCentred},
      {"top at the lowest allowed", {40, 190, 340, 290}, {40, 190}},
      {"top below it", {40, 191, 340, 291}, kCentred},
      {"left at the rightmost allowed", {490, 30, 790, 130}, {490, 30}},
      {"left beyond it", {491, 30, 791, 130}, kCentred},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(position_to_save(c.page, kWide), c.saved);
  }
}

// Stricter than saving: the limits 490 and 190 are themselves excluded, and a negative x such as
// -10 arrives as 4294967286 and fails. A position that was validly saved at such a place therefore
// comes back centred.
TEST(PagePosition, Restoring) {
  struct Case {
    const char* name;
    std::optional<std::uint32_t> x, y;
    Point at;
  };
  constexpr Size kPage{300, 100};
  constexpr Point kCentred{640 / 2 - 300 / 2, 240 / 2 - 100 / 2};
  const Case kCases[] = {
      {"saved", 40u, 30u, {40, 30}},
      {"x missing", std::nullopt, 30u, kCentred},
      {"y missing", 40u, std::nullopt, kCentred},
      {"negative x fails the unsigned test", static_cast<std::uint32_t>(-10), 20u, kCentred},
      {"x just inside", 489u, 30u, {489, 30}},
      {"x at the limit", 490u, 30u, kCentred},
      {"y just inside", 40u, 189u, {40, 189}},
      {"y at the limit", 40u, 190u, kCentred},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(position_to_restore(c.x, c.y, kPage, kWide), c.at);
  }
}

// Restoring gives 640/2 - 301/2 = 320 - 150 = 170, saving gives (640 - 301)/2 = 339/2 = 169.
// Vertically it is 120 - 50 = 70 against 139/2 = 69.
TEST(PagePosition, CentringRoundsEachHalfOnRestoreAndTheDifferenceOnSave) {
  // An odd-sized page: the two rules differ by one pixel.
  EXPECT_EQ(position_to_restore(std::nullopt, std::nullopt, {301, 101}, kWide), (Point{170, 70}));
  // The top of -5 rules the position out and so forces the centring; the rectangle is 301 x 101.
  EXPECT_EQ(position_to_save({0, -5, 301, 96}, kWide), (Point{169, 69}));
}

TEST(PagePosition, DragStaysWithTheCornerOnTheScreen) {
  struct Case {
    Point corner;
    bool moves;
  };
  // Both ends count as on the screen, so 640 and 240 still move although the last pixels are 639
  // and 239.
  constexpr Case kCases[] = {{{0, 0}, true},    {{640, 240}, true}, {{-1, 10}, false},
                             {{10, -1}, false}, {{641, 10}, false}, {{10, 241}, false}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.corner.x << "," << c.corner.y);
    EXPECT_EQ(drag_target_on_screen(c.corner, kWide), c.moves);
  }
}

}  // namespace
}  // namespace rz::monitor
