#pragma once
// Looks a control of a given kind up for the control calls.

#include "platform/ui/windows/system.h"

namespace rz::ui::detail {

inline RecordPtr control_of(Hwnd h, WindowKind kind) {
  System* s = sys();
  RecordPtr r = s ? s->get(h) : nullptr;
  return r && r->kind == kind ? r : nullptr;
}

inline void repaint(const WindowRecord& r) {
  if (r.redraw) sys()->invalidate(r);
}

}  // namespace rz::ui::detail
