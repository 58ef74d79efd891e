/*
 * Checks signal level curves: straight lines between points, a repeat period, a bounded wobble and
 * limits on the result.
 */
#include "emulator/level_curve.h"

#include <gtest/gtest.h>

namespace rz::emu {
namespace {

TEST(LevelCurveTest, PointsAreJoinedByStraightLinesAndRepeat) {
  const LevelCurve fade({{0, 100}, {1000, 100}, {3000, 40}}, 4000, 0);
  struct Case {
    std::uint64_t t;
    int level;
  };
  // At 2000 half the fall from 100 to 40 is done, giving 70; 6000 is 2000 again, one period of
  // 4000 later.
  constexpr Case kCases[] = {{0, 100},   {1000, 100}, {2000, 70},  {2999, 40},
                             {3000, 40}, {3999, 40},  {4000, 100}, {6000, 70}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.t);
    EXPECT_EQ(fade.at(c.t, 0), c.level);
  }
}

TEST(LevelCurveTest, WobbleStaysWithinItsAmplitudeAndRepeatsExactly) {
  const LevelCurve wobbly({{0, 100}}, 0, 3);
  bool moved = false;
  for (std::uint64_t t = 0; t < 5000; t += 100) {
    const int v = wobbly.at(t, 7);
    EXPECT_GE(v, 97);
    EXPECT_LE(v, 103);
    EXPECT_EQ(v, wobbly.at(t + 50, 7)) << "changes only every 100 ms";
    moved |= v != 100;
  }
  EXPECT_TRUE(moved);
}

TEST(LevelCurveTest, LevelsAreClampedToTheRawRange) {
  // Wobble of 5 could lift 254 to 259.
  EXPECT_EQ(LevelCurve({{0, 254}}, 0, 5).at(0, 1) <= 255, true);
  EXPECT_EQ(LevelCurve(-5).at(0, 0), 0);
}

}  // namespace
}  // namespace rz::emu
