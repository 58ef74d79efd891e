/*
 * Starts the card emulator and the echo device once, on the first readiness check, and keeps them
 * until the process exits.
 */
#include "bench/calls_fixture.h"

#include "bench/bench_root.h"
#include "bench/card_emulator.h"
#include "bench/echo_device.h"

namespace rz::bench {
namespace {

// Members start in this order and end in reverse, the echo device first.
struct CallsDevice {
  CardEmulator card;
  EchoDeviceServer echo{"BENCH"};
};

CallsDevice& calls_device() {
  process_root();  // made first, so it is removed last
  static CallsDevice device;
  return device;
}

}  // namespace

bool calls_device_ready(benchmark::State& state) {
  if (calls_device().card.ok()) return true;
  state.SkipWithError("rzcardd did not start");
  return false;
}

}  // namespace rz::bench
