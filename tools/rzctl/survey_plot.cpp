/*
 * Paints the tracks into a 960 by 540 bitmap in memory and saves it as PNG. plot_survey first
 * settles the dBm range, then builds a Frame whose two scales place grid and readings alike, so
 * they stay aligned. Painting order is layering: the grid goes first, then each track's lines with
 * its dots over them, and the legend last. Curves and legend rows match in colour because both
 * index the palette by position in the same track list.
 */
#include "tools/rzctl/survey_plot.h"

#include <algorithm>
#include <cmath>

#include "platform/text/wide_string.h"
#include "platform/ui/bitmap.h"
#include "platform/ui/font.h"
#include "platform/ui/painter.h"
#include "platform/ui/snapshot.h"

namespace rzctl {
namespace {

using rz::ui::Color;
using rz::ui::rgb;

constexpr int kWidth = 960;
constexpr int kHeight = 540;
constexpr int kLeft = 64;
constexpr int kTop = 60;
constexpr int kBottom = 56;
// Used twice: the plot area ends 24 pixels before the legend (x = 636) and the legend starts at x
// = 660.
constexpr int kLegendWidth = 300;
constexpr int kDbmStep = 10;
constexpr double kLineWidth = 2.2;
constexpr int kPointRadius = 3;
constexpr int kLegendRow = 22;

const Color kBackground = rgb(255, 255, 255);
const Color kGrid = rgb(226, 230, 236);
const Color kAxis = rgb(90, 96, 106);
const Color kText = rgb(40, 44, 52);
// Distinct on white and for the common kinds of colour blindness (Okabe-Ito,
// then a few more).
const Color kPalette[] = {
    rgb(0, 114, 178),  rgb(230, 159, 0),  rgb(0, 158, 115), rgb(204, 121, 167), rgb(213, 94, 0),
    rgb(86, 180, 233), rgb(120, 94, 240), rgb(90, 90, 90),  rgb(180, 30, 60),   rgb(60, 140, 40)};

rz::ui::FontDesc font(int height, int weight = 400) {
  rz::ui::FontDesc f;
  f.face = u"Tahoma";
  f.height = height;
  f.weight = weight;
  return f;
}

struct Frame {
  int x0, y0, x1, y1;  // plot area in pixels
  double seconds;
  int low_dbm, high_dbm;

  double x_of(double s) const { return x0 + (x1 - x0) * (seconds > 0 ? s / seconds : 0); }
  // Pixel rows grow downward, so stronger signals get smaller y. With rows 60 to 484 and -100 to
  // -20 dBm, -60 lands at 484 - 424 * 40 / 80 = 272. high_dbm must be above low_dbm, or this
  // divides by zero.
  double y_of(double dbm) const { return y1 - (y1 - y0) * (dbm - low_dbm) / (high_dbm - low_dbm); }
};

// A thick line with soft edges: every pixel near the segment gets coverage
// by its distance from it.
void thick_line(rz::ui::Painter& p, double ax, double ay, double bx, double by, Color c) {
  const double half = kLineWidth / 2;
  // The box reaches one pixel past half the width, so the soft edge isn't cut off.
  const int minx = static_cast<int>(std::floor(std::min(ax, bx) - half - 1));
  const int maxx = static_cast<int>(std::ceil(std::max(ax, bx) + half + 1));
  const int miny = static_cast<int>(std::floor(std::min(ay, by) - half - 1));
  const int maxy = static_cast<int>(std::ceil(std::max(ay, by) + half + 1));
  const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
  for (int y = miny; y <= maxy; ++y) {
    for (int x = minx; x <= maxx; ++x) {
      const double px = x + 0.5, py = y + 0.5;
      // Position of the segment's nearest point, 0 at a and 1 at b. Clamping rounds the ends, and
      // a segment of zero length is treated as a point.
      const double t =
          len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0, 1.0) : 0;
      const double d = std::hypot(px - (ax + t * dx), py - (ay + t * dy));
      // Half the width is 1.1, so a pixel is solid up to 0.6 from the line, half covered at 1.1
      // and untouched from 1.6.
      const double cover = std::clamp(half + 0.5 - d, 0.0, 1.0);
      if (cover > 0) p.blend_pixel(x, y, c, static_cast<int>(cover * 255));
    }
  }
}

void dot(rz::ui::Painter& p, double cx, double cy, Color c) {
  for (int y = static_cast<int>(cy) - kPointRadius - 1;
       y <= static_cast<int>(cy) + kPointRadius + 1; ++y) {
    for (int x = static_cast<int>(cx) - kPointRadius - 1;
         x <= static_cast<int>(cx) + kPointRadius + 1; ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
      // Same soft edge as the lines: solid up to 2.5 pixels from the centre, gone at 3.5.
      const double cover = std::clamp(kPointRadius + 0.5 - d, 0.0, 1.0);
      if (cover > 0) p.blend_pixel(x, y, c, static_cast<int>(cover * 255));
    }
  }
}

void text(rz::ui::Painter& p, int x, int y, const std::string& utf8, const rz::ui::FontDesc& f,
          Color c) {
  p.draw_text(x, y, rz::text::from_utf8(utf8), f, c);
}

int width_of(const std::string& utf8, const rz::ui::FontDesc& f) {
  return rz::ui::text_width(f, rz::text::from_utf8(utf8));
}

// Seconds between grid lines: about eight lines across.
double time_step(double seconds) {
  static constexpr double kSteps[] = {1, 2, 5, 10, 15, 30, 60, 120, 300, 600, 1800, 3600};
  for (const double s : kSteps) {
    // Takes the smallest step that leaves at most 8 intervals: for 30 s, 2 would give 15, so 5 is
    // chosen with 6.
    if (seconds / s <= 8) return s;
  }
  return 7200;
}

void draw_grid(rz::ui::Painter& p, const Frame& f) {
  const auto label = font(12);
  for (int dbm = f.low_dbm; dbm <= f.high_dbm; dbm += kDbmStep) {
    const int y = static_cast<int>(std::lround(f.y_of(dbm)));
    p.hline(f.x0, f.x1, y, dbm == f.low_dbm ? kAxis : kGrid);
    const std::string t = std::to_string(dbm);
    text(p, f.x0 - 8 - width_of(t, label), y - 7, t, label, kText);
  }
  const double step = time_step(f.seconds);
  // The small tolerance keeps the line at the right edge when the duration falls a hair short of a
  // whole step.
  for (double s = 0; s <= f.seconds + 1e-9; s += step) {
    const int x = static_cast<int>(std::lround(f.x_of(s)));
    p.vline(x, f.y0, f.y1, s == 0 ? kAxis : kGrid);
    const std::string t = std::to_string(static_cast<int>(s));
    text(p, x - width_of(t, label) / 2, f.y1 + 6, t, label, kText);
  }
  text(p, (f.x0 + f.x1) / 2 - 40, f.y1 + 26, "time (s)", label, kText);
  text(p, 8, f.y0 - 24, "signal (dBm)", label, kText);
}

void draw_legend(rz::ui::Painter& p, const std::vector<SurveyTrack>& tracks, int x, int y) {
  const auto f = font(13);
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    // Colours repeat after ten: the eleventh track looks like the first.
    const Color c = kPalette[i % std::size(kPalette)];
    const int row = y + static_cast<int>(i) * kLegendRow;
    thick_line(p, x, row + 8, x + 22, row + 8, c);
    dot(p, x + 11, row + 8, c);
    text(p, x + 30, row, tracks[i].label, f, kText);
  }
}

}  // namespace

rz::Status plot_survey(const std::vector<SurveyTrack>& tracks, double seconds, const std::string& title,
                       const std::filesystem::path& file) {
  // The axis covers at least -100 to -20 dBm; readings can only widen it. This also keeps the
  // range above zero when there are no points.
  int low = -100, high = -20;
  for (const SurveyTrack& t : tracks) {
    for (const auto& [s, dbm] : t.points) {
      low = std::min(low, dbm);
      high = std::max(high, dbm);
    }
  }
  // Whole steps of 10 dBm around everything measured.
  low = static_cast<int>(std::floor(low / double(kDbmStep))) * kDbmStep;
  // Dividing as double matters, since integer division rounds toward zero: a low of -103 would
  // give -100 and fall outside. floor gives -110, and ceil turns a high of -15 into -10.
  high = static_cast<int>(std::ceil(high / double(kDbmStep))) * kDbmStep;
  rz::ui::Bitmap picture(kWidth, kHeight, kBackground);
  rz::ui::Painter p(picture);
  const Frame f{kLeft, kTop, kWidth - kLegendWidth - 24, kHeight - kBottom, std::max(seconds, 1.0),
                low,   high};
  text(p, kLeft, 12, title, font(16, 700), kText);
  draw_grid(p, f);
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    const Color c = kPalette[i % std::size(kPalette)];
    const auto& pts = tracks[i].points;
    // Starts at the second point, so a track with a single reading shows only its dot. Rounds that
    // missed the access point leave no gap: the readings on either side are joined.
    for (std::size_t k = 1; k < pts.size(); ++k) {
      thick_line(p, f.x_of(pts[k - 1].first), f.y_of(pts[k - 1].second), f.x_of(pts[k].first),
                 f.y_of(pts[k].second), c);
    }
    for (const auto& [s, dbm] : pts) dot(p, f.x_of(s), f.y_of(dbm), c);
  }
  draw_legend(p, tracks, kWidth - kLegendWidth, kTop);
  return rz::ui::write_png(picture, file);
}

}  // namespace rzctl
