#pragma once
// Dialog units to pixels, from the dialog font's metrics as on the device:
// x pixels = x units * average character width / 4, y pixels = y units *
// line height / 8. The dialog font's pixel size is the largest that keeps a
// 209-unit-wide page inside a 240-pixel-wide screen.

#include "platform/ui/dialog_template.h"
#include "platform/ui/font.h"
#include "platform/ui/types.h"

namespace rz::ui {

struct DialogBase {
  int x = 4;  // average character width in pixels
  int y = 8;  // line height in pixels
};

DialogBase dialog_base(const FontDesc& font);
int dlu_to_px_x(const DialogBase& b, int units);
int dlu_to_px_y(const DialogBase& b, int units);
Rect dlu_to_px(const DialogBase& b, const DluRect& r);

}  // namespace rz::ui
