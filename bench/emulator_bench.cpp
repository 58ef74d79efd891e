// The emulator as its radio environment grows to the size in the
// benchmark's name. Scenario loading: access points (each a station object
// over several lines, as scenario files are written) and timeline events
// (each adding a station); every value's line is known from one pass over
// the text, so the cost per access point stays the same at 10 and at 5,000.
// A scan's result: every station heard is looked at once and the 32
// strongest kept, so it grows with the stations in range, by little.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "emulator/radio.h"
#include "emulator/scan_result.h"
#include "emulator/scenario_loader.h"

namespace rz::emu {
namespace {

std::string address(int n) {
  char text[18];
  std::snprintf(text, sizeof text, "02:52:5a:%02x:%02x:%02x", (n >> 16) & 0xFF, (n >> 8) & 0xFF,
                n & 0xFF);
  return text;
}

std::string station(int n) {
  return "    {\"address\": \"" + address(n) + "\", \"ssid\": \"Hall network " +
         std::to_string(n % 400) + "\",\n     \"channel\": " + std::to_string(1 + n % 11) +
         ", \"name\": \"Access point " + std::to_string(n) +
         "\", \"encryption\": " + (n % 3 ? "true" : "false") +
         ",\n     \"signal\": {\"points\": [[0, " + std::to_string(60 + n % 40) +
         "], [20000, 50], [40000, " + std::to_string(60 + n % 40) +
         "]], \"period_ms\": 40000, \"jitter\": 3},\n     \"noise\": 54}";
}

// A scenario of stations access points, then events timeline events.
std::string scenario(int stations, int events) {
  std::string text = "// generated\n{\n  \"description\": \"A busy hall\",\n  \"stations\": [\n";
  for (int n = 0; n < stations; ++n) text += station(n) + (n + 1 < stations ? ",\n" : "\n");
  text += "  ],\n  \"timeline\": [\n";
  for (int n = 0; n < events; ++n) {
    text += "    {\"at_ms\": " + std::to_string(1000 + 100 * n) +
            ", \"command\": [\"add-station\", \"{\\\"address\\\": \\\"" + address(0x800000 + n) +
            "\\\", \\\"ssid\\\": \\\"Passing " + std::to_string(n) + "\\\"}\"]}" +
            (n + 1 < events ? ",\n" : "\n");
  }
  return text + "  ]\n}\n";
}

void load(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    Result<Scenario> s = parse_scenario(text, "hall.json");
    if (!s) return state.SkipWithError(s.message().c_str());
    benchmark::DoNotOptimize(s->stations.size());
  }
  state.counters["bytes"] = static_cast<double>(text.size());
}

void BM_ScenarioLoadStations(benchmark::State& state) {
  load(state, scenario(static_cast<int>(state.range(0)), 0));
}
BENCHMARK(BM_ScenarioLoadStations)->ArgName("access_points")->Arg(10)->Arg(1000)->Arg(5000)
    ->Unit(benchmark::kMillisecond);

void BM_ScenarioLoadTimeline(benchmark::State& state) {
  load(state, scenario(10, static_cast<int>(state.range(0))));
}
BENCHMARK(BM_ScenarioLoadTimeline)->ArgName("events")->Arg(10)->Arg(1000)->Arg(5000)
    ->Unit(benchmark::kMillisecond);

void BM_ScanResult(benchmark::State& state) {
  Result<Scenario> s = parse_scenario(scenario(static_cast<int>(state.range(0)), 0), "hall.json");
  if (!s) return state.SkipWithError(s.message().c_str());
  const Radio radio(std::move(s->stations));
  // At the start of their level curves every station is heard.
  std::size_t words = 0;
  for (auto _ : state) {
    words = build_scan_result(radio, 0, 0x07FF, "").data.size();
    benchmark::DoNotOptimize(words);
  }
  state.counters["entries"] = static_cast<double>(words * 2 / kScanEntryBytes);
}
BENCHMARK(BM_ScanResult)->ArgName("stations")->Arg(10)->Arg(100)->Arg(5000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace rz::emu
