#pragma once
// Fonts are values: a description that any window can carry. The device's
// face names map to the DejaVu fonts ("MS Shell Dlg" and others to DejaVu
// Sans Condensed); points map to a pixel height chosen so that the classic
// dialogs fit the screen (see dialog_units.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/types.h"

namespace rz::ui {

struct FontDesc {
  std::u16string face = u"MS Shell Dlg";
  int height = 0;        // pixel height of a line (0: the dialog font's)
  int weight = 400;      // 700 = bold
  bool underline = false;
  friend bool operator==(const FontDesc&, const FontDesc&) = default;
};

struct FontMetrics {
  int ascent = 0;
  int descent = 0;
  int height = 0;             // ascent + descent
  int average_width = 0;      // of "A".."Z" and "a".."z", rounded
};

// The dialog font for a face and point size (8 points: the font of every
// classic dialog).
FontDesc dialog_font(std::u16string_view face, int points);
std::optional<FontMetrics> font_metrics(const FontDesc& f);
int text_width(const FontDesc& f, std::u16string_view text);

// A window's font (controls of a dialog start with the dialog's font).
std::optional<FontDesc> get_font(Hwnd h);
bool set_font(Hwnd h, const FontDesc& f);  // repaints

}  // namespace rz::ui
