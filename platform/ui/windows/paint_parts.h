#pragma once
// Small drawing pieces shared by the painters of frames and controls.

#include <string_view>

#include "platform/ui/painter.h"
#include "platform/ui/windows/system.h"

namespace rz::ui::detail {

void paint_sunken_box(Painter& p, const Rect& r, Color fill);
void paint_check_mark(Painter& p, int x, int y, Color c);
void paint_down_arrow(Painter& p, const Rect& r, Color c);
void paint_up_arrow(Painter& p, const Rect& r, Color c);
void paint_left_arrow(Painter& p, const Rect& r, Color c);
void paint_right_arrow(Painter& p, const Rect& r, Color c);
void paint_cross(Painter& p, const Rect& r, Color c);
// Text vertically centred in r, starting at r.left (or centred across).
void paint_text_line(Painter& p, const Rect& r, std::u16string_view text, const FontDesc& f, Color c,
                     bool centre = false);
// A list's scroll bars (scroll_bars.h), over whatever the rows painted there.
void paint_scroll_bars(Painter& p, const WindowRecord& r);

// Narrows the painter's clip to a rectangle (origin-relative) while it lives.
class ClipScope {
 public:
  ClipScope(Painter& p, const Rect& local);
  ~ClipScope();
  ClipScope(const ClipScope&) = delete;
  ClipScope& operator=(const ClipScope&) = delete;

 private:
  Painter& painter_;
  Rect saved_;
};

// Per kind (paint_controls.cpp, paint_frames.cpp). Coordinates are the
// window's own; the painter's origin is its top-left.
void paint_control(System& s, const RecordPtr& r, Painter& p);
void paint_frame(System& s, const RecordPtr& r, Painter& p);

}  // namespace rz::ui::detail
