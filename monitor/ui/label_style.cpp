#include "monitor/ui/label_style.h"

#include <optional>

#include "monitor/ui/system_colors.h"
#include "platform/ui/font.h"
#include "platform/ui/static_control.h"

namespace rz::monitor {
namespace {

using rz::ui::FontSpec;
using rz::ui::Hwnd;

constexpr int kBold = 700;

// The label's font, changed and given back with redraw. The font is a value
// the label keeps, so it goes with the label.
template <class Change>
bool restyle(Hwnd label, Change change) {
  std::optional<FontSpec> font = rz::ui::get_font(label);
  if (!font) return false;
  change(*font);
  return rz::ui::set_font(label, *font);
}

}  // namespace

bool label_bold(Hwnd label) {
  return restyle(label, [](FontSpec& f) { f.weight = kBold; });
}

bool label_heading(Hwnd label, double factor) {
  if (!restyle(label, [factor](FontSpec& f) {
        f.height = static_cast<int>(f.height * factor);
        f.weight = kBold;
      })) {
    return false;
  }
  return rz::ui::set_text_colors(label, kActiveCaption, kStaticBackground);
}

bool label_link(Hwnd label) {
  if (!restyle(label, [](FontSpec& f) { f.underline = true; })) return false;
  return rz::ui::set_text_colors(label, kLinkText, kStaticBackground);
}

}  // namespace rz::monitor
