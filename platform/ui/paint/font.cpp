/*
 * Turns a face name and point size into a pixel font, and measures fonts and text through the
 * shared TextRenderer. Dialog sizes scale from one 8-point pixel height per face, found by trial
 * and cached; font_metrics falls back on it when a description has no positive height.
 */
#include "platform/ui/font.h"

#include <map>
#include <mutex>

#include "platform/ui/paint/text_renderer.h"

namespace rz::ui {
namespace {

// The portrait status page is 209 units wide and was drawn for 240-pixel
// screens; the dialog font is the largest whose units keep it inside.
constexpr int kPageUnits = 209;
constexpr int kPageScreen = 240;
constexpr int kSmallestPx = 6;
constexpr int kLargestPx = 20;

int eight_point_px(std::u16string_view face) {
  static std::mutex mu;
  static std::map<std::u16string, int> cache;
  std::lock_guard<std::mutex> lock(mu);
  std::u16string key(face);
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  int best = kSmallestPx;
  for (int px = kSmallestPx; px <= kLargestPx; ++px) {
    FontDesc f{key, px, 400, false};
    FontMetrics m;
    if (!detail::TextRenderer::instance().metrics(f, &m)) break;
    // Integer division makes 4 the widest average that passes: 209 * 4 / 4 = 209, while 5 gives
    // 261.
    if (kPageUnits * m.average_width / 4 <= kPageScreen) best = px;
  }
  cache[key] = best;
  return best;
}

}  // namespace

FontDesc dialog_font(std::u16string_view face, int points) {
  int px = eight_point_px(face);
  // Adding 4 rounds to the nearest pixel: 8 px at 10 points gives 84 / 8 = 10.
  if (points > 0 && points != 8) px = (px * points + 4) / 8;
  return FontDesc{std::u16string(face), px, 400, false};
}

std::optional<FontMetrics> font_metrics(const FontDesc& f) {
  FontMetrics m;
  FontDesc params = f;
  if (params.height <= 0) params.height = dialog_font(params.face, 8).height;
  if (!detail::TextRenderer::instance().metrics(params, &m)) return std::nullopt;
  return m;
}

int text_width(const FontDesc& f, std::u16string_view text) {
  detail::TextRenderer& tr = detail::TextRenderer::instance();
  std::u32string cps = detail::to_code_points(text);
  int w = 0;
  for (std::size_t i = 0; i < cps.size(); ++i) {
    const detail::Glyph* g = tr.glyph(f, cps[i]);
    if (g) w += g->advance;
    // Kerning belongs to a pair, so the last code point adds none.
    if (i + 1 < cps.size()) w += tr.kerning(f, cps[i], cps[i + 1]);
  }
  return w;
}

}  // namespace rz::ui
