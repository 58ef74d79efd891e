/*
 * Builds a dialog template in memory for a text, an OK button and an optional exclamation icon,
 * runs it modally and returns the button's id. The text is measured first, because its line count
 * sets the height of the dialog and the place of the button. Returns 0 without a window system or
 * when the dialog fails.
 */
#include "platform/ui/message_box.h"

#include <algorithm>
#include <string>

#include "platform/ui/dialog.h"
#include "platform/ui/dialog_units.h"
#include "platform/ui/paint/stock_icons.h"
#include "platform/ui/painter.h"
#include "platform/ui/resources.h"
#include "platform/ui/static_control.h"
#include "platform/ui/windows/system.h"

namespace rz::ui {
namespace {

constexpr int kIconId = 20;
constexpr int kTextId = 0xFFFF;
constexpr int kMargin = 6;
constexpr int kTextUnits = 140;

// Lines the text takes at the given width, measured by drawing it.
int wrapped_lines(const FontDesc& font, std::u16string_view text, int width_px) {
  Bitmap scratch(1, 1);
  Painter p(scratch);
  int line = font_metrics(font) ? font_metrics(font)->height : 10;
  int h = p.draw_wrapped(Rect{0, 0, width_px, 100000}, text, font, Color{});
  // Empty text still counts as one line, and the inner max keeps a zero line height from dividing.
  return std::max(1, h / std::max(line, 1));
}

}  // namespace

int message_box(Hwnd owner, std::u16string_view text, std::u16string_view caption, std::uint32_t flags) {
  if (!detail::sys()) return 0;
  FontDesc font = dialog_font(u"MS Shell Dlg", 8);
  DialogBase base = dialog_base(font);
  bool icon = (flags & 0xF0) == mb::kIconExclamation;
  int text_x = icon ? kMargin + 24 : kMargin;
  int lines = wrapped_lines(font, text, dlu_to_px_x(base, kTextUnits));
  // Sizes from here on are in dialog units, 8 to a line. Three lines with an icon make a body of
  // 24 and a dialog 176 by 56, with the button at 68..108.
  int text_h = lines * 8;
  int body_h = std::max(text_h, icon ? 20 : 0);
  std::u16string text_copy(text);
  ControlTemplate controls[3] = {
      {WindowKind::kStatic, kTextId, text_copy, {text_x, kMargin, kTextUnits, text_h}, style::kVisible},
      {WindowKind::kButton, kIdOk, u"OK", {(text_x + kTextUnits + kMargin) / 2 - 20, kMargin * 2 + body_h, 40, 14},
       style::kVisible | style::kDefault},
      {WindowKind::kIcon, kIconId, u"", {kMargin, kMargin, 20, 20}, style::kVisible},
  };
  DialogTemplate t;
  t.rect = {0, 0, text_x + kTextUnits + kMargin, kMargin * 3 + body_h + 14};
  t.caption = caption;
  t.style = style::kCaption | style::kSysMenu | style::kCenter;
  // The icon's entry is last so that a count of 2 leaves it out. The span points into the local
  // array, which must live until the modal call returns.
  t.controls = std::span<const ControlTemplate>(controls, icon ? 3 : 2);
  IconHandle picture = icon ? create_icon(detail::exclamation_picture(dlu_to_px_x(base, 20) > 24 ? 24 : 20), u"exclamation") : 0;
  LResult r = run_modal_dialog(t, 0, owner, [picture](const Message& m) -> std::optional<LResult> {
    if (m.msg == msg::kInitDialog) {
      if (picture) set_icon(get_item(m.hwnd, kIconId), picture);
      return 1;
    }
    if (m.msg == msg::kCommand && (loword(m.wparam) == kIdOk || loword(m.wparam) == kIdCancel)) {
      // An OK-only box answers OK however it is closed, as on the device.
      end_dialog(m.hwnd, kIdOk);
      return 0;
    }
    return std::nullopt;
  });
  // Only after the dialog has ended, since its icon control uses the picture until then.
  if (picture) destroy_icon(picture);
  return r == kDialogFailed ? 0 : static_cast<int>(r);
}

}  // namespace rz::ui
