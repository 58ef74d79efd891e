/*
 * Restyles a dialog label by reading its font, changing the copy and setting it again, all through
 * one helper. The heading and link styles then set text colours as well, and only when the font
 * step succeeded. Widening a label measures its text in the font it has at that moment, so it
 * belongs after styling.
 */
#include "monitor/ui/label_style.h"

#include <algorithm>
#include <optional>

#include "monitor/ui/system_colors.h"
#include "platform/ui/font.h"
#include "platform/ui/static_control.h"
#include "platform/ui/window.h"

namespace rz::monitor {
namespace {

using rz::ui::FontDesc;
using rz::ui::Hwnd;

constexpr int kBold = 700;

// The label's font, changed and given back with redraw. The font is a value
// the label keeps, so it goes with the label.
template <class Change>
bool restyle(Hwnd label, Change change) {
  std::optional<FontDesc> font = rz::ui::get_font(label);
  if (!font) return false;
  change(*font);
  return rz::ui::set_font(label, *font);
}

}  // namespace

bool label_bold(Hwnd label) {
  return restyle(label, [](FontDesc& f) { f.weight = kBold; });
}

bool label_heading(Hwnd label, double factor) {
  if (!restyle(label, [factor](FontDesc& f) {
        // The cast drops the fraction: a height of 13 times 1.2 is 15.6 and becomes 15.
        f.height = static_cast<int>(f.height * factor);
        f.weight = kBold;
      })) {
    return false;
  }
  return rz::ui::set_text_colors(label, kActiveCaption, kStaticBackground);
}

bool label_link(Hwnd label) {
  if (!restyle(label, [](FontDesc& f) { f.underline = true; })) return false;
  return rz::ui::set_text_colors(label, kLinkText, kStaticBackground);
}

bool fit_label_to_text(Hwnd label) {
  const std::optional<FontDesc> font = rz::ui::get_font(label);
  const std::optional<rz::ui::Rect> own = rz::ui::get_window_rect(label);
  const std::optional<rz::ui::Rect> parent = rz::ui::get_client_rect(rz::ui::get_parent(label));
  const std::optional<rz::ui::Point> origin = rz::ui::client_to_screen(rz::ui::get_parent(label), {0, 0});
  if (!font || !own || !parent || !origin) return false;
  const int needed = rz::ui::text_width(*font, rz::ui::get_window_text(label));
  if (needed <= own->width()) return true;
  // In the parent's client coordinates.
  rz::ui::Rect r = own->offset(-origin->x, -origin->y);
  // With the left edge at 10 and 200 needed, the right edge would be 210; in a parent 180 wide it
  // stops at 180.
  r.right = std::min(r.left + needed, parent->right);
  return rz::ui::move_window(label, r);
}

}  // namespace rz::monitor
