#pragma once
// The program's icons: the 13 notification pictures (signal bars, the
// climbing search bar, the crossed and the empty bars) and the status
// page's pictures (a laptop, small and large radio waves, an access point).

#include <span>

#include "platform/ui/bitmap.h"
#include "platform/ui/resources.h"

namespace rz::monitor {

std::span<const rz::ui::IconResource> program_icons();

// The picture of one of the program's icons, as the window system loads it
// (empty when the id is not one of them). For tests and the docs.
rz::ui::Bitmap icon_picture(int id);

}  // namespace rz::monitor
