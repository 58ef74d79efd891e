/*
 * Draws rectangles, lines, pictures and text into an RGBA bitmap, writing its bytes directly where
 * it can. Callers give positions relative to origin_, which is added just before clipping; clip_
 * is in target coordinates and lies inside the bitmap, and the pointer arithmetic depends on that.
 * Rectangles and lines end in fill_rect, pictures and glyphs in blend_pixel, and both hand
 * translucent colour to blend_into. Glyphs and font metrics come from the shared TextRenderer.
 */
#include "platform/ui/painter.h"

#include <algorithm>
#include <cstring>

#include "platform/ui/paint/text_renderer.h"

namespace rz::ui {

Painter::Painter(Bitmap& target) : target_(target), clip_(target.bounds()), client_(target.bounds()) {}

namespace {

// Colour c over the RGBA pixel at d with coverage alpha (1..254, already
// scaled by c's own alpha).
void blend_into(std::uint8_t* d, Color c, int alpha) {
  // Adding 127 before the division rounds to the nearest step: 200 over 100 at alpha 128 gives
  // (25600 + 12700 + 127) / 255 = 150.
  auto mix = [&](int s, int t) { return static_cast<std::uint8_t>((s * alpha + t * (255 - alpha) + 127) / 255); };
  // An opaque pixel stays opaque, since 255 * (255 - alpha) / 255 gives back exactly what alpha
  // lacks.
  const int out_a = alpha + d[3] * (255 - alpha) / 255;
  d[0] = mix(c.r, d[0]);
  d[1] = mix(c.g, d[1]);
  d[2] = mix(c.b, d[2]);
  d[3] = static_cast<std::uint8_t>(out_a);
}

}  // namespace

// Takes target coordinates, so callers add origin_ themselves. The clip test also keeps the byte
// offset below inside the bitmap.
void Painter::blend_pixel(int x, int y, Color c, int alpha) {
  if (!clip_.contains({x, y}) || alpha <= 0) return;
  alpha = alpha * c.a / 255;
  if (alpha >= 255) {
    target_.set_pixel(x, y, Color{c.r, c.g, c.b, 255});
    return;
  }
  // Scaling can bring a faint coverage down to 0, as 1 * 128 / 255 does, and blend_into expects at
  // least 1.
  if (alpha <= 0) return;
  blend_into(target_.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(target_.width()) +
                               static_cast<std::size_t>(x)) * 4,
             c, alpha);
}

// Whole rows at a time: an opaque colour is written into the first row and
// that row copied into the others; a translucent one blends along each row.
void Painter::fill_rect(const Rect& r, Color c) {
  const Rect t = r.offset(origin_.x, origin_.y).intersect(clip_);
  // Has to come before the pointer and the unsigned sizes below: an empty t has no first row to
  // write or copy from.
  if (t.empty() || c.a == 0) return;
  const std::size_t stride = static_cast<std::size_t>(target_.width()) * 4;
  const std::size_t row_bytes = static_cast<std::size_t>(t.width()) * 4;
  std::uint8_t* first = target_.data() + static_cast<std::size_t>(t.top) * stride + static_cast<std::size_t>(t.left) * 4;
  if (c.a == 255) {
    const std::uint8_t pixel[4] = {c.r, c.g, c.b, 255};
    for (std::size_t i = 0; i < row_bytes; i += 4) std::memcpy(first + i, pixel, 4);
    // Starts one row down because the first row is the source. The clip keeps row_bytes within
    // stride, so the rows do not overlap, as memcpy requires.
    for (int y = t.top + 1; y < t.bottom; ++y) std::memcpy(first + static_cast<std::size_t>(y - t.top) * stride, first, row_bytes);
    return;
  }
  for (int y = t.top; y < t.bottom; ++y) {
    std::uint8_t* row = first + static_cast<std::size_t>(y - t.top) * stride;
    for (std::size_t i = 0; i < row_bytes; i += 4) blend_into(row + i, c, c.a);
  }
}

void Painter::frame_rect(const Rect& r, Color c) {
  if (r.empty()) return;
  hline(r.left, r.right, r.top, c);
  hline(r.left, r.right, r.bottom - 1, c);
  vline(r.left, r.top, r.bottom, c);
  vline(r.right - 1, r.top, r.bottom, c);
}

void Painter::hline(int x0, int x1, int y, Color c) { fill_rect({x0, y, x1, y + 1}, c); }
void Painter::vline(int x, int y0, int y1, Color c) { fill_rect({x, y0, x + 1, y1}, c); }

void Painter::draw_bitmap(int x, int y, const Bitmap& b) {
  for (int by = 0; by < b.height(); ++by) {
    for (int bx = 0; bx < b.width(); ++bx) {
      Color c = b.pixel(bx, by);
      // The picture's alpha goes in as coverage beside an opaque colour; leaving it in the colour
      // too would apply it twice.
      blend_pixel(origin_.x + x + bx, origin_.y + y + by, Color{c.r, c.g, c.b, 255}, c.a);
    }
  }
}

int Painter::draw_text(int x, int y, std::u16string_view text, const FontDesc& font, Color c) {
  detail::TextRenderer& tr = detail::TextRenderer::instance();
  FontMetrics m;
  if (!tr.metrics(font, &m)) return 0;
  std::u32string cps = detail::to_code_points(text);
  int pen = x;
  int baseline = y + m.ascent;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    const detail::Glyph* g = tr.glyph(font, cps[i]);
    if (!g) continue;
    for (int gy = 0; gy < g->height; ++gy) {
      for (int gx = 0; gx < g->width; ++gx) {
        int a = g->alpha[static_cast<std::size_t>(gy * g->width + gx)];
        blend_pixel(origin_.x + pen + g->left + gx, origin_.y + baseline - g->top + gy, c, a);
      }
    }
    pen += g->advance;
    if (i + 1 < cps.size()) pen += tr.kerning(font, cps[i], cps[i + 1]);
  }
  if (font.underline) hline(x, pen, baseline + 1, c);
  return pen - x;
}

int Painter::draw_wrapped(const Rect& r, std::u16string_view text, const FontDesc& font, Color c) {
  FontMetrics m;
  if (!detail::TextRenderer::instance().metrics(font, &m)) return 0;
  int y = r.top;
  std::size_t pos = 0;
  while (pos < text.size() && y < r.bottom) {
    // Take words while they fit; a word longer than the line goes alone.
    std::size_t end = pos;
    std::size_t best = std::u16string_view::npos;
    while (end <= text.size()) {
      std::size_t next = text.find_first_of(u" \n", end);
      if (next == std::u16string_view::npos) next = text.size();
      // The first word is accepted at any width because best is still npos. If "ab" fits but "ab
      // cd" does not, best stays 2, "ab" is drawn, and the next line starts at 3 with "cd".
      if (text_width(font, text.substr(pos, next - pos)) > r.width() && best != std::u16string_view::npos) break;
      best = next;
      if (next >= text.size() || text[next] == u'\n') break;
      end = next + 1;
    }
    if (best == std::u16string_view::npos) best = text.size();
    draw_text(r.left, y, text.substr(pos, best - pos), font, c);
    y += m.height;
    pos = best;
    if (pos < text.size() && (text[pos] == u' ' || text[pos] == u'\n')) ++pos;
  }
  return y - r.top;
}

}  // namespace rz::ui
