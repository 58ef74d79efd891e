/*
 * Paints the warning triangle row by row into a new square bitmap, then lays the mark over it with
 * a Painter.
 */
#include "platform/ui/paint/stock_icons.h"

#include <cmath>

#include "platform/ui/painter.h"

namespace rz::ui::detail {

Bitmap exclamation_picture(int size) {
  Bitmap b(size, size);
  const Color yellow = rgb(255, 220, 0);
  const Color black = rgb(0, 0, 0);
  double cx = (size - 1) / 2.0;
  for (int y = 0; y < size; ++y) {
    // The triangle widens from the apex down to the base row.
    double half = (y + 1) * (size / 2.0) / size;
    for (int x = 0; x < size; ++x) {
      double d = std::fabs(x - cx);
      // At size 32, row 15 has half = 8: columns 9 to 22 turn yellow, and 7, 8, 23 and 24 form the
      // black edge.
      if (d <= half - 1.0 && y < size - 1) {
        b.set_pixel(x, y, yellow);
      } else if (d <= half + 0.5) {
        b.set_pixel(x, y, black);
      }
    }
  }
  for (int x = 0; x < size; ++x) b.set_pixel(x, size - 1, black);
  Painter p(b);
  int w = size >= 20 ? 2 : 1;
  int left = static_cast<int>(cx + 0.5) - w / 2;
  p.fill_rect({left, size * 3 / 10, left + w, size * 7 / 10}, black);
  p.fill_rect({left, size * 4 / 5 - 1, left + w, size * 4 / 5 - 1 + w}, black);
  return b;
}

}  // namespace rz::ui::detail
