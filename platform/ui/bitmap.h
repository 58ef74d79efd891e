#pragma once
// RGBA pictures (8 bits per channel, not premultiplied), and the readable
// text form of small icons:
//
//   IconArt{16, 16, "k:000000 g:20c020 .:00000000",
//           "....kkkk........\n"
//           "...kggggk.......\n" ...}
//
// The palette maps one character to RRGGBB (opaque) or RRGGBBAA; rows are
// separated by newlines and must have exactly `width` characters.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"
#include "platform/ui/types.h"

namespace rz::ui {

class Bitmap {
 public:
  Bitmap() = default;
  Bitmap(int width, int height, Color fill = Color{0, 0, 0, 0});

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ <= 0 || height_ <= 0; }
  Rect bounds() const { return {0, 0, width_, height_}; }

  // Out-of-range reads give transparent black; writes are ignored.
  Color pixel(int x, int y) const;
  void set_pixel(int x, int y, Color c);
  // Rows of width*4 bytes, R G B A.
  const std::uint8_t* data() const { return pixels_.data(); }
  std::uint8_t* data() { return pixels_.data(); }

  Bitmap crop(const Rect& r) const;

 private:
  // The first byte of a pixel inside the bitmap.
  std::size_t offset_of(int x, int y) const {
    return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint8_t> pixels_;
};

struct IconArt {
  int width = 0;
  int height = 0;
  std::string_view palette;
  std::string_view rows;
};

// An error names the fault (bad palette entry, row length, unknown
// character, row count).
Result<Bitmap> parse_icon_art(const IconArt& art);

}  // namespace rz::ui
