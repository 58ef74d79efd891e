#pragma once
// Dialog templates as data: the size in dialog units, caption, style, font
// and the controls, each with id, kind, text and rectangle in dialog units.
// A program keeps its templates as constexpr tables and registers them with
// its resources (resources.h).
//
// Dialog units: x units are a quarter of the dialog font's average
// character width, y units an eighth of its height (dialog_units.h).

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/ui/window.h"

namespace rz::ui {

struct DluRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct ControlTemplate {
  WindowKind kind = WindowKind::kStatic;
  int id = 0;
  // Static text and buttons: the text. Static icon: "#N", the icon resource N
  // of the dialog's module.
  std::u16string_view text;
  DluRect rect;
  std::uint32_t style = style::kVisible;  // style:: bits; leave out kVisible for a hidden control
};

// Control id of labels nobody addresses, as on the device.
inline constexpr int kStaticId = 65535;

struct DialogTemplate {
  DluRect rect;                     // x, y: position in the work area unless kCenter
  std::u16string_view caption;      // shown only with style::kCaption
  std::uint32_t style = 0;          // style:: frame bits (kCaption, kSysMenu, kBorder, kCenter)
  std::u16string_view font_face = u"MS Shell Dlg";
  int font_points = 8;
  std::span<const ControlTemplate> controls;
};

}  // namespace rz::ui
