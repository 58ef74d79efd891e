#include "monitor/ui/resources/tray_pictures.h"

namespace rz::monitor {
namespace {

using rz::ui::Bitmap;
using rz::ui::Color;
using rz::ui::rgb;

constexpr Color kOutline = rgb(40, 40, 40);
constexpr Color kUnlitFill = rgb(255, 255, 255);
constexpr Color kCross = rgb(210, 0, 0);

// Bars share their outlines: separators at x = 0, 3, 6, 9, 12, 15, two
// pixels of fill between them, standing on the bottom row. The lowest bar
// is tall enough that its colour reads at the icon's own size.
constexpr int kPitch = 3;
constexpr int kBottom = kTrayPictureSize - 1;
constexpr int kBarHeights[5] = {6, 8, 11, 13, 16};  // outline included
constexpr int bar_top(int k) { return kTrayPictureSize - kBarHeights[k]; }

Color fill_of(BarColor c) {
  switch (c) {
    case BarColor::kGreen: return rgb(20, 170, 40);
    case BarColor::kYellow: return rgb(230, 190, 0);
    case BarColor::kRed: return rgb(220, 30, 30);
    case BarColor::kUnlit: break;
  }
  return kUnlitFill;
}

void draw_bar(Bitmap& b, int k, BarColor color) {
  const int left = k * kPitch;
  const int top = bar_top(k);
  for (int x = left; x <= left + kPitch; ++x) b.set_pixel(x, top, kOutline);
  for (int y = top; y <= kBottom; ++y) {
    b.set_pixel(left, y, kOutline);
    b.set_pixel(left + kPitch, y, kOutline);
  }
  for (int x = left; x <= left + kPitch; ++x) b.set_pixel(x, kBottom, kOutline);
  for (int y = top + 1; y < kBottom; ++y) {
    for (int x = left + 1; x < left + kPitch; ++x) b.set_pixel(x, y, fill_of(color));
  }
}

// A red cross, two pixels thick, over the low bars where it reads as "none".
void draw_cross(Bitmap& b) {
  constexpr int kFrom = 1;
  constexpr int kSize = 9;
  const int top = kTrayPictureSize - kSize - 1;
  for (int i = 0; i < kSize; ++i) {
    for (int t = 0; t < 2; ++t) {
      b.set_pixel(kFrom + i + t, top + i, kCross);
      b.set_pixel(kFrom + kSize - 1 - i + t, top + i, kCross);
    }
  }
}

}  // namespace

Bitmap draw_bar_picture(const BarPicture& picture) {
  Bitmap b(kTrayPictureSize, kTrayPictureSize);
  // Tallest first, so that each lower bar's outline is drawn on top of the
  // separator it shares with the next.
  for (int k = 4; k >= 0; --k) draw_bar(b, k, picture.bars[static_cast<std::size_t>(k)]);
  if (picture.crossed) draw_cross(b);
  return b;
}

}  // namespace rz::monitor
