#pragma once
// The profile editor: reads the profile store and runs "Wireless Profiles"
// owned by owner until the user closes it.

#include "platform/ui/types.h"

namespace rz::applet {

// 0 when the editor ran, 1 when the profile store could not be read.
int run_profile_editor(rz::ui::Hwnd owner);

}  // namespace rz::applet
