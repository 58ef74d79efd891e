// Exact pixels of rectangle fills on a small picture: clipping at every
// edge, an origin that moves the fill partly off the picture, empty and
// outside rectangles, and translucent fills.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/bitmap.h"
#include "platform/ui/painter.h"

namespace rz::ui {
namespace {

// Fills rectangles on tiny pictures and compares every pixel. The first test turns each picture
// into rows of text, so an expected result can be read as a drawing, and varies clip, origin and
// rectangle. The second keeps the geometry fixed and varies the alpha of the fill and of what lies
// under it.
constexpr Color kRed{255, 0, 0, 255};
constexpr int kWidth = 6;
constexpr int kHeight = 4;

// The picture as rows of '#' (the fill colour) and '.' (untouched).
std::vector<std::string> rows_of(const Bitmap& b) {
  std::vector<std::string> rows;
  for (int y = 0; y < b.height(); ++y) {
    std::string row;
    // The comparison is exact and includes alpha, so a pixel only partly covered by the colour
    // would show as a dot.
    for (int x = 0; x < b.width(); ++x) row += b.pixel(x, y) == kRed ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

TEST(PainterFill, FillsExactlyTheRectangleWithinTheClip) {
  struct Case {
    const char* what;
    Rect clip;
    Point origin;
    Rect fill;
    std::vector<std::string> rows;
  };
  const Rect all{0, 0, kWidth, kHeight};
  // Right and bottom edges are exclusive: the clip {2, 1, 5, 3} covers columns 2 to 4 and rows 1
  // to 2. With origin (4, 2) the fill {-1, -1, 5, 5} becomes {3, 1, 9, 7}, and the picture cuts it
  // to columns 3 to 5 and rows 1 to 3.
  const Case kCases[] = {
      {"inside", all, {0, 0}, {1, 1, 3, 3}, {"......", ".##...", ".##...", "......"}},
      {"over every clip edge", {2, 1, 5, 3}, {0, 0}, {-10, -10, 10, 10}, {"......", "..###.", "..###.", "......"}},
      {"origin moves it off the corner", all, {4, 2}, {-1, -1, 5, 5}, {"......", "...###", "...###", "...###"}},
      {"the last pixel", all, {0, 0}, {5, 3, 6, 4}, {"......", "......", "......", ".....#"}},
      {"one pixel wide", all, {0, 0}, {0, 0, 1, 4}, {"#.....", "#.....", "#.....", "#....."}},
      {"inverted", all, {0, 0}, {3, 3, 1, 1}, {"......", "......", "......", "......"}},
      {"right of the picture", all, {0, 0}, {6, 0, 8, 4}, {"......", "......", "......", "......"}},
      {"above the picture", all, {0, -4}, {0, 0, 6, 4}, {"......", "......", "......", "......"}},
      {"clip larger than the picture", {-5, -5, 100, 100}, {0, 0}, {-1, -1, 7, 5}, {"######", "######", "######", "######"}},
      {"clip outside the picture", {7, 0, 9, 4}, {0, 0}, all, {"......", "......", "......", "......"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    Bitmap b(kWidth, kHeight);
    Painter p(b);
    // The clip is set before the origin and is not shifted by it: the corner case still paints
    // column 3 and row 1 with an origin of (4, 2).
    p.set_clip(c.clip);
    p.set_origin(c.origin);
    p.fill_rect(c.fill, kRed);
    EXPECT_EQ(rows_of(b), c.rows);
  }
}

TEST(PainterFill, TranslucentFillsBlendAndTransparentOnesLeaveThePicture) {
  struct Case {
    Color under;
    Color fill;
    Color out;
  };
  // Half-transparent red over white leaves 255 * 127 / 255 = 127 in green and blue. Over an empty
  // pixel it gives red 128 with alpha 128, so stored colours are premultiplied. Alpha 0 changes
  // nothing, and alpha 255 replaces the pixel along with its old alpha of 40.
  const Case kCases[] = {
      {{255, 255, 255, 255}, {255, 0, 0, 128}, {255, 127, 127, 255}},
      {{0, 0, 0, 0}, {255, 0, 0, 128}, {128, 0, 0, 128}},
      {{10, 20, 30, 40}, {255, 0, 0, 0}, {10, 20, 30, 40}},
      {{10, 20, 30, 40}, {1, 2, 3, 255}, {1, 2, 3, 255}},
  };
  for (const Case& c : kCases) {
    Bitmap b(3, 2, c.under);
    Painter p(b);
    p.fill_rect({1, 0, 3, 2}, c.fill);
    for (int y = 0; y < 2; ++y) {
      // Column 0 lies left of the filled rectangle and must keep its colour.
      EXPECT_EQ(b.pixel(0, y), c.under);
      EXPECT_EQ(b.pixel(1, y), c.out);
      EXPECT_EQ(b.pixel(2, y), c.out);
    }
  }
}

}  // namespace
}  // namespace rz::ui
