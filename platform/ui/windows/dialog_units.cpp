#include "platform/ui/dialog_units.h"

#include <optional>

namespace rz::ui {

DialogBase dialog_base(const FontDesc& font) {
  DialogBase b;
  if (std::optional<FontMetrics> m = font_metrics(font)) {
    b.x = m->average_width > 0 ? m->average_width : 4;
    b.y = m->height > 0 ? m->height : 8;
  }
  return b;
}

// Rounded like the device (MulDiv): halves go away from zero.
int dlu_to_px_x(const DialogBase& b, int units) { return (units * b.x * 2 + (units >= 0 ? 4 : -4)) / 8; }
int dlu_to_px_y(const DialogBase& b, int units) { return (units * b.y * 2 + (units >= 0 ? 8 : -8)) / 16; }

Rect dlu_to_px(const DialogBase& b, const DluRect& r) {
  int l = dlu_to_px_x(b, r.x);
  int t = dlu_to_px_y(b, r.y);
  return {l, t, l + dlu_to_px_x(b, r.width), t + dlu_to_px_y(b, r.height)};
}

}  // namespace rz::ui
