#pragma once
// The device of the call benchmarks, shared by the whole run: the process's
// device root with the card emulator (default scenario, real time) serving
// "UIL0:" and an echo device "BENCH:".

#include <benchmark/benchmark.h>

namespace rz::bench {

// Starts both on first use. false (and the benchmark skipped with the
// reason) when the emulator did not start.
bool calls_device_ready(benchmark::State& state);

}  // namespace rz::bench
