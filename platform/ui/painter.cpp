/*
 * Draws shapes, pictures and text one pixel at a time through Bitmap's pixel and set_pixel. Every
 * drawing call ends in blend_pixel, which alone checks coverage, mixes colours and writes. Lines
 * and frames reach it through fill_rect, while pictures and glyphs call it directly after adding
 * origin_. Wrapped text picks its line breaks first and then draws each line with draw_text.
 */
#include "platform/ui/painter.h"

#include <algorithm>

#include "platform/ui/detail/text_renderer.h"

namespace rz::ui {

Painter::Painter(Bitmap& target) : target_(target), clip_(target.bounds()), client_(target.bounds()) {}

void Painter::blend_pixel(int x, int y, Color c, int alpha) {
  if (!clip_.contains({x, y}) || alpha <= 0) return;
  alpha = alpha * c.a / 255;
  if (alpha >= 255) {
    target_.set_pixel(x, y, Color{c.r, c.g, c.b, 255});
    return;
  }
  Color d = target_.pixel(x, y);
  // An alpha scaled down to 0 does no harm here: mix then returns the old value, as in (0 + 100 *
  // 255 + 127) / 255 = 100.
  auto mix = [&](int s, int t) { return static_cast<std::uint8_t>((s * alpha + t * (255 - alpha) + 127) / 255); };
  int out_a = alpha + d.a * (255 - alpha) / 255;
  target_.set_pixel(x, y, Color{mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), static_cast<std::uint8_t>(out_a)});
}

void Painter::fill_rect(const Rect& r, Color c) {
  Rect t = r.offset(origin_.x, origin_.y).intersect(clip_);
  for (int y = t.top; y < t.bottom; ++y) {
    // Coverage is full, so the strength comes from c.a alone. An empty t simply runs no loop.
    for (int x = t.left; x < t.right; ++x) blend_pixel(x, y, c, 255);
  }
}

void Painter::frame_rect(const Rect& r, Color c) {
  if (r.empty()) return;
  hline(r.left, r.right, r.top, c);
  // right and bottom are exclusive, hence the - 1: {0, 0, 10, 5} draws rows 0 and 4 and columns 0
  // and 9.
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
        // top counts upwards from the baseline: with y = 10, ascent 8 and top 7, the glyph's first
        // row is 10 + 8 - 7 = 11, before the origin is added.
        blend_pixel(origin_.x + pen + g->left + gx, origin_.y + baseline - g->top + gy, c, a);
      }
    }
    pen += g->advance;
    // Kerning belongs to a pair, so the last character adds none and the returned width ends at
    // its advance.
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
  // Only a line's top is tested, so the last line may reach below r.bottom and the returned height
  // may exceed that of r.
  while (pos < text.size() && y < r.bottom) {
    // Take words while they fit; a word longer than the line goes alone.
    std::size_t end = pos;
    std::size_t best = std::u16string_view::npos;
    while (end <= text.size()) {
      std::size_t next = text.find_first_of(u" \n", end);
      if (next == std::u16string_view::npos) next = text.size();
      if (text_width(font, text.substr(pos, next - pos)) > r.width() && best != std::u16string_view::npos) break;
      best = next;
      if (next >= text.size() || text[next] == u'\n') break;
      end = next + 1;
    }
    if (best == std::u16string_view::npos) best = text.size();
    draw_text(r.left, y, text.substr(pos, best - pos), font, c);
    y += m.height;
    pos = best;
    // Skips just the one separator that ended the line. For "a\n\nb" the second newline then makes
    // an empty line, which still moves y down.
    if (pos < text.size() && (text[pos] == u' ' || text[pos] == u'\n')) ++pos;
  }
  return y - r.top;
}

}  // namespace rz::ui
