// rz_bench_calls: the device transport, the driver channel and the API
// library's calls in one run, with their ratios to the floor.
//
//   rz_bench_calls [--benchmark_... options]

#include "bench/calls_bench.h"
#include "bench/ratio_report.h"

namespace {

using namespace rz::bench;

// Pairs the name used in the report with a plain function. The name is also the key by which
// kRatios refers to the benchmark, so the two tables must be changed together.
struct Entry {
  const char* name;
  void (*fn)(benchmark::State&);
};

// In running order: the trace-on benchmarks leave the log in place, so they
// come last.
constexpr Entry kBenchmarks[] = {
    {"BM_RawSeqpacketEcho", BM_RawSeqpacketEcho},
    {"BM_DeviceControlCall/echo", BM_DeviceControlCallEcho},
    {"BM_DeviceControlCall/emulator", BM_DeviceControlCallEmulator},
    {"BM_AdapterGet/held", BM_AdapterGetHeld},
    {"BM_AdapterGet/held+1_failed_open", BM_AdapterGetHeldOneFailedOpen},
    {"BM_RZChannelGet/held", BM_RZChannelGetHeld},
    {"BM_RZChannelGet/bad_argument", BM_RZChannelGetBadArgument},
    {"BM_RZLog/off", BM_RZLogOff},
    {"BM_MapPath/missing", BM_MapPathMissing},
    {"BM_OpenFile/missing", BM_OpenFileMissing},
    {"BM_RZChannelGet/temporary", BM_RZChannelGetTemporary},
    {"BM_Temporary/os_type", BM_TemporaryOsType},
    {"BM_Temporary/discovery", BM_TemporaryDiscovery},
    {"BM_Temporary/discovery_after_change", BM_TemporaryDiscoveryAfterChange},
    {"BM_Temporary/open_close", BM_TemporaryOpenClose},
    {"BM_Temporary/check", BM_TemporaryCheck},
    {"BM_Temporary/claim", BM_TemporaryClaim},
    {"BM_Temporary/disconnect", BM_TemporaryDisconnect},
    {"BM_Temporary/channel", BM_TemporaryChannel},
    {"BM_RZChannelGet/held/trace_on", BM_RZChannelGetHeldTraceOn},
    {"BM_RZChannelGet/temporary/trace_on", BM_RZChannelGetTemporaryTraceOn},
};

// Each of these texts describes the second benchmark of a row in kRatios, the one the first is
// measured against. Rows with the same second benchmark share the text: both rows against
// BM_RZChannelGet/held use kHeldRead.
constexpr char kEcho[] = "raw SOCK_SEQPACKET echo of the same messages between two processes";
constexpr char kDeviceCall[] = "device-control call (record read) to rzcardd, held";
constexpr char kAdapterGet[] = "the driver channel's record read, held";
constexpr char kHeldRead[] = "RZChannelGet with RZConnect held";
constexpr char kTemporaryRead[] = "RZChannelGet without RZConnect";

// A benchmark can stand on either side: BM_RZChannelGet/held is set against the calls below it in
// three rows and is itself the base in two. With a base of 10 us, a call of 14 us has the ratio
// 1.4.
constexpr Ratio kRatios[] = {
    {"BM_DeviceControlCall/echo", "BM_RawSeqpacketEcho", 0, kEcho},
    {"BM_DeviceControlCall/emulator", "BM_RawSeqpacketEcho", 1.5, kEcho},
    {"BM_RZChannelGet/held", "BM_DeviceControlCall/emulator", 1.5, kDeviceCall},
    {"BM_RZChannelGet/held", "BM_AdapterGet/held", 0, kAdapterGet},
    {"BM_RZChannelGet/held", "BM_AdapterGet/held+1_failed_open", 0,
     "the driver channel's read and the one failed open of the trace log a call costs"},
    {"BM_RZChannelGet/temporary", "BM_RZChannelGet/held", 6, kHeldRead},
    {"BM_RZChannelGet/temporary", "BM_Temporary/channel", 0,
     "the temporary connection's steps through the driver channel, no frames or trace"},
    {"BM_RZChannelGet/held/trace_on", "BM_RZChannelGet/held", 0, kHeldRead},
    {"BM_RZChannelGet/temporary/trace_on", "BM_RZChannelGet/temporary", 0, kTemporaryRead},
};

}  // namespace

// Registration follows the array from top to bottom, and the library by default runs benchmarks in
// the order they were registered, so the array alone decides what runs before tracing is on.
int main(int argc, char** argv) {
  // Real time is needed because much of a call is spent in another process, the emulator or the
  // echo child; the CPU time of this process would leave that part out.
  for (const Entry& e : kBenchmarks) benchmark::RegisterBenchmark(e.name, e.fn)->UseRealTime();
  return run_benchmarks(argc, argv, kRatios);
}
