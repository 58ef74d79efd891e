/*
 * Shows messages to the user in a box over the owner window and builds the text for a failed
 * library call.
 */
#include "tools/applet/notice.h"

#include "platform/ui/message_box.h"
#include "tools/applet/templates.h"

namespace rz::applet {
namespace {

// Widens byte by byte, which is right for ASCII alone; call names and decimal codes fit that.
std::u16string widen_ascii(std::string_view s) { return std::u16string(s.begin(), s.end()); }

}  // namespace

void notice(rz::ui::Hwnd owner, std::u16string_view text) {
  rz::ui::message_box(owner, text, kProfilesCaption, rz::ui::mb::kIconExclamation);
}

std::u16string failure_text(std::u16string_view what, std::string_view call, RZRESULT code) {
  std::u16string out(what);
  out += u" (";
  out += widen_ascii(call);
  out += u" returned ";
  out += widen_ascii(std::to_string(code));
  out += u").";
  return out;
}

}  // namespace rz::applet
