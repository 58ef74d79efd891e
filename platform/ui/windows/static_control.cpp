/*
 * Changes the colours of static controls and the icon of icon controls. The control is looked up
 * together with its expected kind, and a failed lookup changes nothing; every successful setter
 * asks for a repaint.
 */
#include "platform/ui/static_control.h"

#include "platform/ui/windows/control_access.h"

namespace rz::ui {
using detail::RecordPtr;

bool set_text_colors(Hwnd h, Color text, Color background) {
  RecordPtr r = detail::control_of(h, WindowKind::kStatic);
  if (!r) return false;
  r->has_colors = true;
  r->text_color = text;
  r->back_color = background;
  detail::repaint(*r);
  return true;
}

bool clear_text_colors(Hwnd h) {
  RecordPtr r = detail::control_of(h, WindowKind::kStatic);
  if (!r) return false;
  r->has_colors = false;
  detail::repaint(*r);
  return true;
}

bool set_icon(Hwnd h, IconHandle icon) {
  RecordPtr r = detail::control_of(h, WindowKind::kIcon);
  if (!r) return false;
  r->icon = icon;
  // With ownership off, destroy_window() leaves this icon handle alone.
  r->owns_icon = false;
  detail::repaint(*r);
  return true;
}

IconHandle get_icon(Hwnd h) {
  RecordPtr r = detail::control_of(h, WindowKind::kIcon);
  return r ? r->icon : 0;
}

}  // namespace rz::ui
