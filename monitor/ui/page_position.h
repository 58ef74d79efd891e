#pragma once
// Where the status page goes without the shell: the position saved when it
// closes and the position it reopens at. Pure rules over rectangles; the
// page applies them (status_page_frame.cpp).

#include <cstdint>
#include <optional>

#include "platform/ui/types.h"

namespace rz::monitor {

// The position to save for a page at rect on a screen: its own top-left if
// the page is still reachable (top >= 0, right >= half its width, top <=
// screen height - half its height, left <= screen width - half its width),
// else the centred position.
rz::ui::Point position_to_save(const rz::ui::Rect& page, rz::ui::Size screen);

// The position to reopen at: the saved one when both values exist and,
// compared unsigned (a negative stored value never passes), x < screen
// width - half the page width and y < screen height - half its height;
// otherwise centred.
rz::ui::Point position_to_restore(std::optional<std::uint32_t> saved_x,
                                  std::optional<std::uint32_t> saved_y, rz::ui::Size page,
                                  rz::ui::Size screen);

// The top-left that keeps a window of this size inside area: moved left and
// up as far as needed, never above or left of the area (a window larger than
// the area keeps its top-left corner in it).
rz::ui::Point keep_inside(rz::ui::Point top_left, rz::ui::Size size, const rz::ui::Rect& area);

// A drag moves the page to its new top-left only while that point is on
// the screen (0 <= x <= width, 0 <= y <= height).
bool drag_target_on_screen(rz::ui::Point top_left, rz::ui::Size screen);

}  // namespace rz::monitor
