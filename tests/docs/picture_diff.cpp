/*
 * Compares two bitmaps row by row and turns the result into text for a failure message. Differing
 * sizes end the comparison before a pixel is read, so describe looks at same_size first.
 */
#include "tests/docs/picture_diff.h"

#include <algorithm>
#include <cstring>

namespace rz::docs {

PictureDiff compare_pictures(const rz::ui::Bitmap& a, const rz::ui::Bitmap& b) {
  PictureDiff d;
  if (a.width() != b.width() || a.height() != b.height()) {
    d.same_size = false;
    // The casts widen before multiplying; 240x320 against 240x294 gives 76800.
    d.differing = std::max(static_cast<long>(a.width()) * a.height(), static_cast<long>(b.width()) * b.height());
    return d;
  }
  // Rows are read as packed, four bytes a pixel with no padding between them.
  const std::size_t row = static_cast<std::size_t>(a.width()) * 4;
  for (int y = 0; y < a.height(); ++y) {
    const std::uint8_t* ra = a.data() + row * static_cast<std::size_t>(y);
    const std::uint8_t* rb = b.data() + row * static_cast<std::size_t>(y);
    if (std::memcmp(ra, rb, row) == 0) continue;
    for (int x = 0; x < a.width(); ++x) {
      if (std::memcmp(ra + 4 * x, rb + 4 * x, 4) == 0) continue;
      // The old count is tested, so only the first differing pixel, in row order, sets the
      // position.
      if (d.differing++ == 0) {
        d.first_x = x;
        d.first_y = y;
      }
    }
  }
  return d;
}

std::string describe(const PictureDiff& d, const rz::ui::Bitmap& a, const rz::ui::Bitmap& b) {
  const auto size = [](const rz::ui::Bitmap& p) { return std::to_string(p.width()) + "x" + std::to_string(p.height()); };
  if (!d.same_size) return size(a) + " against " + size(b);
  if (d.differing == 0) return "";
  return std::to_string(d.differing) + " pixels differ, the first at (" + std::to_string(d.first_x) + ", " +
         std::to_string(d.first_y) + ")";
}

}  // namespace rz::docs
