#pragma once
// How two pictures differ, pixel by pixel (R, G, B and A all count).

#include <string>

#include "platform/ui/bitmap.h"

namespace rz::docs {

struct PictureDiff {
  bool same_size = true;
  long differing = 0;  // pixels; the whole larger picture when the sizes differ
  int first_x = -1, first_y = -1;
};

PictureDiff compare_pictures(const rz::ui::Bitmap& a, const rz::ui::Bitmap& b);
// "240x320 against 240x294", or "17 pixels differ, the first at (12, 40)";
// empty when the two are the same.
std::string describe(const PictureDiff& d, const rz::ui::Bitmap& a, const rz::ui::Bitmap& b);

}  // namespace rz::docs
