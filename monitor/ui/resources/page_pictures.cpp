#include "monitor/ui/resources/page_pictures.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace rz::monitor {

namespace {

using rz::ui::Bitmap;
using rz::ui::Color;

// Arcs of the given radii around (0, centre), within +-55 degrees of the
// horizontal, one and a half pixels thick with soft edges.
Bitmap draw_waves(std::initializer_list<double> radii) {
  constexpr Color kGreen{20, 175, 50, 255};
  constexpr double kCentreY = 7.5;
  constexpr double kHalfWidth = 0.85;
  constexpr double kMaxSlope = 1.43;  // tan(55 degrees)
  Bitmap b(kPagePictureSize, kPagePictureSize);
  for (int y = 0; y < kPagePictureSize; ++y) {
    for (int x = 0; x < kPagePictureSize; ++x) {
      const double dx = x + 0.5;
      const double dy = y + 0.5 - kCentreY;
      if (std::fabs(dy) > dx * kMaxSlope) continue;
      const double d = std::sqrt(dx * dx + dy * dy);
      double cover = 0;
      for (double r : radii) cover = std::max(cover, 1.0 - std::max(0.0, std::fabs(d - r) - kHalfWidth) * 2);
      if (cover <= 0) continue;
      Color c = kGreen;
      c.a = static_cast<std::uint8_t>(std::lround(255 * std::min(cover, 1.0)));
      b.set_pixel(x, y, c);
    }
  }
  return b;
}

}  // namespace

Bitmap draw_small_waves() { return draw_waves({4.0, 8.0}); }
Bitmap draw_large_waves() { return draw_waves({4.0, 8.5, 13.0}); }

}  // namespace rz::monitor
