#pragma once
// Text with FreeType and the DejaVu fonts: one face per (file, pixel size),
// glyphs rendered once and kept. Font files come from RZ_FONT_DIR (read
// once, at the first text), else from fontconfig, else the system's DejaVu
// folder (font_lookup.h).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/font.h"

namespace rz::ui::detail {

struct Glyph {
  int width = 0;
  int height = 0;
  int left = 0;     // from the pen position to the first column
  int top = 0;      // from the baseline up to the first row
  int advance = 0;
  std::vector<std::uint8_t> alpha;  // width * height coverage values
};

class TextRenderer {
 public:
  static TextRenderer& instance();
  // nullptr when the font cannot be loaded (the fault goes to stderr once).
  const Glyph* glyph(const FontDesc& f, char32_t c);
  bool metrics(const FontDesc& f, FontMetrics* out);
  int kerning(const FontDesc& f, char32_t left, char32_t right);
};

std::u32string to_code_points(std::u16string_view s);
// The face file used for a font description.
std::string font_file(const FontDesc& f);

}  // namespace rz::ui::detail
