#pragma once
// The notification pictures, drawn from one description each: five bars
// rising left to right in one outline, each bar lit in a colour or left
// white, optionally crossed out in red.

#include <array>
#include <cstdint>

#include "platform/ui/bitmap.h"

namespace rz::monitor {

enum class BarColor : std::uint8_t { kUnlit, kGreen, kYellow, kRed };

struct BarPicture {
  int id = 0;
  std::array<BarColor, 5> bars{};  // lowest bar first
  bool crossed = false;
};

rz::ui::Bitmap draw_bar_picture(const BarPicture& picture);

inline constexpr int kTrayPictureSize = 16;

}  // namespace rz::monitor
