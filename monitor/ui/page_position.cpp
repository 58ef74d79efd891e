/*
 * Decides where a window goes by integer arithmetic on rectangles, keeping no state and making no
 * window calls.
 */
#include "monitor/ui/page_position.h"

#include <algorithm>

namespace rz::monitor {

using rz::ui::Point;
using rz::ui::Rect;
using rz::ui::Size;

Point position_to_save(const Rect& page, Size screen) {
  const int width = page.right - page.left;
  const int height = page.bottom - page.top;
  const int half_width = width / 2;
  const int half_height = height / 2;
  // On a 240 x 320 screen a 200 x 100 page passes with left from -100 to 140 and top from 0 to
  // 270.
  if (page.top >= 0 && page.right >= half_width && page.top <= screen.height - half_height &&
      page.left <= screen.width - half_width) {
    return {page.left, page.top};
  }
  return {(screen.width - width) / 2, (screen.height - height) / 2};
}

Point position_to_restore(std::optional<std::uint32_t> saved_x, std::optional<std::uint32_t> saved_y,
                          Size page, Size screen) {
  const int half_width = page.width / 2;
  const int half_height = page.height / 2;
  // Unsigned on both sides, as the stored values are.
  const auto below = [](std::uint32_t v, int limit) { return v < static_cast<std::uint32_t>(limit); };
  if (saved_x && saved_y && below(*saved_x, screen.width - half_width) &&
      below(*saved_y, screen.height - half_height)) {
    return {static_cast<int>(*saved_x), static_cast<int>(*saved_y)};
  }
  // Also reached when just one coordinate was stored: a lone x or y is not used.
  return {screen.width / 2 - page.width / 2, screen.height / 2 - page.height / 2};
}

Point keep_inside(Point p, Size size, const Rect& area) {
  // The order matters: max comes last so that the left edge wins. With an area from 0 to 240 and a
  // width of 300, min gives at most -60 and max lifts it to 0.
  p.x = std::max(std::min(p.x, area.right - size.width), area.left);
  p.y = std::max(std::min(p.y, area.bottom - size.height), area.top);
  return p;
}

bool drag_target_on_screen(Point p, Size screen) {
  return p.x >= 0 && p.x <= screen.width && p.y >= 0 && p.y <= screen.height;
}

}  // namespace rz::monitor
