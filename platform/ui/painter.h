#pragma once
// Drawing into an RGBA picture: rectangles, lines, text and pictures with
// alpha, through an origin and a clip rectangle. The window system paints
// every window with one; a kEraseBackground handler gets one (wParam) whose
// origin is the window's client area.

#include <string_view>

#include "platform/ui/bitmap.h"
#include "platform/ui/font.h"
#include "platform/ui/types.h"

namespace rz::ui {

class Painter {
 public:
  explicit Painter(Bitmap& target);

  // Coordinates below are relative to the origin; the clip is in target
  // coordinates and only ever shrinks.
  Point origin() const { return origin_; }
  void set_origin(Point p) { origin_ = p; }
  Rect clip() const { return clip_; }
  void set_clip(const Rect& target_clip) { clip_ = target_clip.intersect(target_.bounds()); }
  Rect client() const { return client_; }  // the area being painted, origin-relative
  void set_client(const Rect& r) { client_ = r; }

  void fill_rect(const Rect& r, Color c);
  void frame_rect(const Rect& r, Color c);  // 1-pixel outline inside r
  void hline(int x0, int x1, int y, Color c);
  void vline(int x, int y0, int y1, Color c);
  void draw_bitmap(int x, int y, const Bitmap& b);  // blends by alpha
  // Draws one line of text with its top-left at (x, y); returns the width.
  int draw_text(int x, int y, std::u16string_view text, const FontDesc& font, Color c);
  // Draws text wrapped at word boundaries inside r; returns the height used.
  int draw_wrapped(const Rect& r, std::u16string_view text, const FontDesc& font, Color c);
  void blend_pixel(int target_x, int target_y, Color c, int alpha);

 private:
  Bitmap& target_;
  Point origin_;
  Rect clip_;
  Rect client_;
};

}  // namespace rz::ui
