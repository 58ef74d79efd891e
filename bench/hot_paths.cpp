// rz_bench_hot: the hot paths, each in a function of its own named rz_hot_*
// so that callgrind can count the instructions of just that function
// (scripts/bench.sh --callgrind: --collect-atstart=no
// --toggle-collect=rz_hot_*). Instruction counts do not depend on how busy
// the machine is, so figures can be compared across machines and runs; they
// count this process only (not the emulator, not the kernel's work in
// system calls).
//
//   rz_bench_hot                 lists the paths
//   rz_bench_hot PATH [COUNT]    runs PATH COUNT times (default 1000) and
//                                prints the wall time per iteration
//
// The set-up (the emulator, connections, keys) is outside rz_hot_*.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/bench_root.h"
#include "bench/card_emulator.h"
#include "bench/hot_paths.h"

namespace {

using namespace rz::bench;

struct Path {
  const char* name;
  bool needs_card;
  void (*run)(int);
};

constexpr Path kPaths[] = {
    {"map_path_missing", false, run_map_path_missing},
    {"rzlog_off", false, run_rzlog_off},
    {"device_call", true, run_device_call},
    {"adapter_get_held", true, run_adapter_get_held},
    {"rzchannelget_held", true, run_rzchannelget_held},
    {"rzchannelget_temporary", true, run_rzchannelget_temporary},
    {"registry_query_value", false, run_registry_query_value},
    {"reg_read_number", false, run_reg_read_number},
    {"registry_set_value", false, run_registry_set_value},
    {"bus_publish", false, run_bus_publish},
    {"site_monitor_merge", false, run_site_monitor_merge},
    {"full_repaint", false, run_full_repaint},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    for (const Path& p : kPaths) std::printf("%s\n", p.name);
    return 0;
  }
  const int count = argc > 2 ? std::atoi(argv[2]) : 1000;
  for (const Path& p : kPaths) {
    if (std::strcmp(p.name, argv[1]) != 0) continue;
    process_root();
    CardEmulator* card = p.needs_card ? new CardEmulator() : nullptr;
    if (card && !card->ok()) {
      std::fprintf(stderr, "rz_bench_hot: rzcardd did not start\n");
      delete card;
      return 1;
    }
    const auto t0 = std::chrono::steady_clock::now();
    p.run(count);
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%s: %d iterations, %.2f us each\n", p.name, count, us / count);
    delete card;
    return 0;
  }
  std::fprintf(stderr, "rz_bench_hot: no path \"%s\" (run without arguments for the list)\n", argv[1]);
  return 2;
}
