/*
 * Runs the registered benchmarks through a console reporter that also keeps one time per benchmark
 * name, then divides pairs of those times. The ratios are printed after the whole run, since both
 * times of a pair must have been collected by then. A pair with a missing time prints nothing, so
 * a name in a Ratio has to match the registered one exactly.
 */
#include "bench/ratio_report.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace rz::bench {
namespace {

// The name without the "/real_time" that UseRealTime() appends.
std::string plain_name(std::string name) {
  constexpr std::string_view kSuffix = "/real_time";
  if (name.size() > kSuffix.size() && name.ends_with(kSuffix)) name.resize(name.size() - kSuffix.size());
  return name;
}

// Console output as usual, plus the real time of every benchmark in ns.
class CollectingReporter final : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, so that logs stay plain text.
  CollectingReporter() : ConsoleReporter(::isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      // Of the aggregates only the median counts; mean, deviation and the like would overwrite it
      // under the same run name.
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      const std::string name = plain_name(run.run_name.str());
      // A median replaces whatever is stored, and a single run is stored only while no median is
      // known. Without repetitions the last run therefore stands.
      if (median || !medians_.count(name)) {
        // The adjusted time is in the run's own unit; dividing by the multiplier gives seconds.
        // 2.5 ms: 2.5 / 1000 * 1e9 = 2,500,000 ns.
        ns_[name] = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
      }
      if (median) medians_[name] = true;
    }
  }

  const double* find(const std::string& name) const {
    auto it = ns_.find(name);
    return it == ns_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, double> ns_;
  std::map<std::string, bool> medians_;
};

void print_ratio(const CollectingReporter& r, const Ratio& ratio) {
  const double* num = r.find(ratio.numerator);
  const double* den = r.find(ratio.denominator);
  if (!num || !den || *den <= 0) return;  // filtered out or failed
  const double value = *num / *den;
  const char* floor = ratio.floor != nullptr ? ratio.floor : ratio.denominator;
  // The goal itself still passes: 150 ns over 100 ns with a goal of 1.50 prints "ok".
  if (ratio.goal > 0) {
    std::printf("ratio  %s / %s = %.2f  (goal <= %.2f)  %s  floor: %s\n", ratio.numerator,
                ratio.denominator, value, ratio.goal, value <= ratio.goal ? "ok" : "MISSED",
                floor);
  } else {
    std::printf("ratio  %s / %s = %.2f  floor: %s\n", ratio.numerator, ratio.denominator, value,
                floor);
  }
}

}  // namespace

int run_benchmarks(int argc, char** argv, std::span<const Ratio> ratios) {
  benchmark::Initialize(&argc, argv);
  // Initialize takes the flags it knows out of argv, so what is left besides the program name was
  // not understood.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  CollectingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::fflush(stdout);
  for (const Ratio& ratio : ratios) print_ratio(reporter, ratio);
  benchmark::Shutdown();
  return 0;
}

}  // namespace rz::bench
