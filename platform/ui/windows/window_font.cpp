// The font a window carries (font.h).

#include "platform/ui/font.h"
#include "platform/ui/windows/system.h"

namespace rz::ui {

std::optional<FontDesc> get_font(Hwnd h) {
  detail::System* s = detail::sys();
  detail::RecordPtr r = s ? s->get(h) : nullptr;
  // With no system, or no record for h, there is no font to report, not even a default one.
  if (!r) return std::nullopt;
  return r->font;
}

bool set_font(Hwnd h, const FontDesc& f) {
  detail::System* s = detail::sys();
  detail::RecordPtr r = s ? s->get(h) : nullptr;
  if (!r) return false;
  r->font = f;
  // The cached width was measured with the old font; -1 has it measured again.
  r->widest_line = -1;
  s->invalidate(*r);
  return true;
}

}  // namespace rz::ui
