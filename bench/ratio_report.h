#pragma once
// Runs the registered benchmarks with the console output of Google Benchmark
// and then prints ratios between them, so that a path and its floor come
// from the same run:
//
//   ratio  BM_A / BM_B = 1.12  (goal <= 1.50)  ok  floor: what BM_B is
//
// Times are real (wall) times per iteration; with repetitions the median.

#include <span>

namespace rz::bench {

struct Ratio {
  const char* numerator;    // benchmark names as registered (without "/real_time")
  const char* denominator;
  double goal = 0;          // 0: no goal, only shown
  const char* floor = nullptr;  // what the denominator is, named on the line
};

// benchmark::Initialize, the run, then the ratio lines. Returns 0, or 1 when
// an argument was not understood.
int run_benchmarks(int argc, char** argv, std::span<const Ratio> ratios);

}  // namespace rz::bench
