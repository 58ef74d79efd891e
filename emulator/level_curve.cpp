/*
 * Gives a level for a time by linear interpolation between points, plus a repeatable wobble. at
 * calls base_at for the curve, then adds the wobble and clamps. Neither changes any state, so
 * times can be asked in any order. Points must be in ascending at_ms order, because base_at takes
 * the first one not before t.
 */
#include "emulator/level_curve.h"

#include <algorithm>

namespace rz::emu {
namespace {

constexpr std::uint64_t kWobbleStepMs = 100;

// A fixed mixing function: the same (step, salt) always gives the same value.
std::uint64_t mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

}  // namespace

LevelCurve::LevelCurve(std::vector<Point> points, std::uint64_t period_ms, int jitter)
    : points_(std::move(points)), period_ms_(period_ms), jitter_(std::max(jitter, 0)) {
  // base_at reads front() and back(), so an empty curve becomes a flat 0.
  if (points_.empty()) points_.push_back({0, 0});
}

int LevelCurve::base_at(std::uint64_t t) const {
  if (period_ms_ > 0) t %= period_ms_;
  if (t <= points_.front().at_ms) return points_.front().level;
  for (std::size_t i = 1; i < points_.size(); ++i) {
    const Point& a = points_[i - 1];
    const Point& b = points_[i];
    if (t > b.at_ms) continue;
    const auto span = static_cast<std::int64_t>(b.at_ms - a.at_ms);
    if (span == 0) return b.level;
    const auto done = static_cast<std::int64_t>(t - a.at_ms);
    const std::int64_t delta = static_cast<std::int64_t>(b.level) - a.level;
    // Rounded to the nearest level, half away from a.
    const std::int64_t step = (2 * delta * done + (delta >= 0 ? span : -span)) / (2 * span);
    return static_cast<int>(a.level + step);
  }
  return points_.back().level;
}

int LevelCurve::at(std::uint64_t t_ms, std::uint32_t salt) const {
  int level = base_at(t_ms);
  if (jitter_ > 0) {
    const std::uint64_t h = mix((t_ms / kWobbleStepMs) * 0x10001ull + salt);
    // With a jitter of 2, h % 5 is 0 to 4, which shifts to -2 to 2.
    level += static_cast<int>(h % static_cast<std::uint64_t>(2 * jitter_ + 1)) - jitter_;
  }
  return std::clamp(level, 0, 255);
}

}  // namespace rz::emu
