/*
 * Stores pictures as rows of four-byte RGBA pixels and builds them from text art. The parser first
 * turns the palette text into a map from character to colour, then looks up each character of each
 * row and writes its pixel. The first fault ends parsing with an error, so a partly drawn bitmap
 * is not returned.
 */
#include "platform/ui/bitmap.h"

#include <cstdio>
#include <map>

namespace rz::ui {

Bitmap::Bitmap(int width, int height, Color fill) : width_(width), height_(height) {
  // One negative side empties both, so the size always agrees with the pixel buffer.
  if (width_ < 0 || height_ < 0) width_ = height_ = 0;
  // The sides are widened before multiplying so that the product is not computed in int.
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
  for (std::size_t i = 0; i < pixels_.size(); i += 4) {
    pixels_[i] = fill.r;
    pixels_[i + 1] = fill.g;
    pixels_[i + 2] = fill.b;
    pixels_[i + 3] = fill.a;
  }
}

Color Bitmap::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color{0, 0, 0, 0};
  const std::uint8_t* p = &pixels_[offset_of(x, y)];
  return Color{p[0], p[1], p[2], p[3]};
}

void Bitmap::set_pixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &pixels_[offset_of(x, y)];
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
  p[3] = c.a;
}

// The result covers just the part of r inside the bitmap, so it can be smaller than r, and its
// pixel (0, 0) is the clipped corner.
Bitmap Bitmap::crop(const Rect& r) const {
  Rect c = r.intersect(bounds());
  Bitmap out(c.width(), c.height());
  for (int y = 0; y < c.height(); ++y) {
    for (int x = 0; x < c.width(); ++x) out.set_pixel(x, y, pixel(c.left + x, c.top + y));
  }
  return out;
}

namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool parse_hex_color(std::string_view hex, Color* out) {
  if (hex.size() != 6 && hex.size() != 8) return false;
  // Alpha starts opaque for the six-digit form: "FF8000" gives 255, 128, 0, 255.
  std::uint8_t v[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < hex.size() / 2; ++i) {
    int hi = hex_digit(hex[2 * i]);
    int lo = hex_digit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    v[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  *out = Color{v[0], v[1], v[2], v[3]};
  return true;
}

// Entries are split at spaces, tabs and newlines, so none of these can be a palette character.
// When a character is defined twice, the later colour wins.
Status parse_palette(std::string_view text, std::map<char, Color>* out) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\n' || text[pos] == '\t')) ++pos;
    if (pos >= text.size()) break;
    std::size_t end = text.find_first_of(" \n\t", pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view entry = text.substr(pos, end - pos);
    Color c;
    // The length test comes first because the tests after it read entry[1] and the text from
    // position 2.
    if (entry.size() < 3 || entry[1] != ':' || !parse_hex_color(entry.substr(2), &c)) {
      return Error{"bad palette entry \"" + std::string(entry) + "\" (want C:RRGGBB or C:RRGGBBAA)"};
    }
    (*out)[entry[0]] = c;
    pos = end;
  }
  return {};
}

}  // namespace

Result<Bitmap> parse_icon_art(const IconArt& art) {
  if (art.width <= 0 || art.height <= 0) return Error{"icon size must be positive"};
  std::map<char, Color> palette;
  RZ_TRY(parse_palette(art.palette, &palette));
  Bitmap b(art.width, art.height);
  int y = 0;
  std::size_t pos = 0;
  while (pos < art.rows.size()) {
    std::size_t end = art.rows.find('\n', pos);
    if (end == std::string_view::npos) end = art.rows.size();
    std::string_view row = art.rows.substr(pos, end - pos);
    pos = end + 1;
    // Empty lines are skipped without counting as rows, so art may begin or end with a newline.
    if (row.empty()) continue;
    // Checked here because set_pixel would silently drop a row below the bitmap.
    if (y >= art.height) {
      return Error{"more than " + std::to_string(art.height) + " rows"};
    }
    if (static_cast<int>(row.size()) != art.width) {
      return Error{"row " + std::to_string(y) + " has " + std::to_string(row.size()) + " characters, want " +
               std::to_string(art.width)};
    }
    for (int x = 0; x < art.width; ++x) {
      auto it = palette.find(row[static_cast<std::size_t>(x)]);
      if (it == palette.end()) {
        return Error{std::string("character '") + row[static_cast<std::size_t>(x)] + "' in row " +
                 std::to_string(y) + " is not in the palette"};
      }
      b.set_pixel(x, y, it->second);
    }
    ++y;
  }
  // Extra rows were refused in the loop, so a mismatch here means too few.
  if (y != art.height) {
    return Error{"icon has " + std::to_string(y) + " rows, want " + std::to_string(art.height)};
  }
  return b;
}

}  // namespace rz::ui
