#pragma once
// A signal or noise level (raw units, 0..255; dBm = raw - 149) that may
// change over emulated time: a constant, or points joined by straight lines,
// optionally repeating, optionally with a small deterministic wobble so that
// a demo looks alive while every run gives the same numbers.

#include <cstdint>
#include <utility>
#include <vector>

namespace rz::emu {

class LevelCurve {
 public:
  struct Point {
    std::uint64_t at_ms;
    int level;
  };

  LevelCurve() = default;
  explicit LevelCurve(int constant) : points_{{0, constant}} {}
  // points sorted by time, at least one; period 0 holds the last level after
  // the last point, otherwise the curve starts over every period_ms.
  LevelCurve(std::vector<Point> points, std::uint64_t period_ms, int jitter);

  // The level at t, clamped to 0..255. salt tells the wobble of two stations
  // apart; the wobble changes every 100 ms.
  int at(std::uint64_t t_ms, std::uint32_t salt) const;

  const std::vector<Point>& points() const { return points_; }
  std::uint64_t period_ms() const { return period_ms_; }
  int jitter() const { return jitter_; }

 private:
  int base_at(std::uint64_t t_ms) const;

  std::vector<Point> points_{{0, 0}};
  std::uint64_t period_ms_ = 0;
  int jitter_ = 0;
};

}  // namespace rz::emu
