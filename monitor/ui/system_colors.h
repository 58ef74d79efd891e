#pragma once
// The platform's system colours that the monitor paints with. The window
// system draws its frames in these; it offers no call to ask for them, so
// the monitor names the same values here.

#include "platform/ui/types.h"

namespace rz::monitor {

inline constexpr rz::ui::Color kActiveCaption = rz::ui::rgb(0, 0, 128);
inline constexpr rz::ui::Color kInactiveCaption = rz::ui::rgb(128, 128, 128);
// Static controls sit on the dialog face.
inline constexpr rz::ui::Color kStaticBackground = rz::ui::rgb(192, 192, 192);

}  // namespace rz::monitor
