#pragma once
// The benchmarks of rz_bench_calls; calls_main.cpp registers them in the
// order they must run (tracing, once on, stays on for the process).

#include <benchmark/benchmark.h>

namespace rz::bench {

// transport_bench.cpp: the floor and the device-control call.
void BM_RawSeqpacketEcho(benchmark::State& state);
void BM_DeviceControlCallEcho(benchmark::State& state);
void BM_DeviceControlCallEmulator(benchmark::State& state);

// api_bench.cpp: a record read through the driver channel and the library.
void BM_AdapterGetHeld(benchmark::State& state);
void BM_AdapterGetHeldOneFailedOpen(benchmark::State& state);
void BM_RZChannelGetHeld(benchmark::State& state);
void BM_RZChannelGetTemporary(benchmark::State& state);
void BM_RZChannelGetBadArgument(benchmark::State& state);

// trace_bench.cpp: the cost of the trace log, off and on.
void BM_RZLogOff(benchmark::State& state);
void BM_MapPathMissing(benchmark::State& state);
void BM_OpenFileMissing(benchmark::State& state);
void BM_RZChannelGetHeldTraceOn(benchmark::State& state);
void BM_RZChannelGetTemporaryTraceOn(benchmark::State& state);

// temporary_bench.cpp: what the temporary connection is made of.
void BM_TemporaryOsType(benchmark::State& state);
void BM_TemporaryDiscovery(benchmark::State& state);
void BM_TemporaryDiscoveryAfterChange(benchmark::State& state);
void BM_TemporaryOpenClose(benchmark::State& state);
void BM_TemporaryCheck(benchmark::State& state);
void BM_TemporaryClaim(benchmark::State& state);
void BM_TemporaryDisconnect(benchmark::State& state);
void BM_TemporaryChannel(benchmark::State& state);

}  // namespace rz::bench
