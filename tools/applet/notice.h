#pragma once
// Telling the user why something was not done: a message box owned by the
// dialog, with the editor's caption and the exclamation icon.

#include <string>
#include <string_view>

#include "platform/ui/types.h"
#include "rzapi.h"

namespace rz::applet {

void notice(rz::ui::Hwnd owner, std::u16string_view text);
// "<what> (<call> returned <code>)."
std::u16string failure_text(std::u16string_view what, std::string_view call, RZRESULT code);

}  // namespace rz::applet
