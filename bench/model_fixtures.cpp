/*
 * Builds the inputs of the model benchmarks: a bus started before its ten sinks subscribe, and
 * scan entries written at fixed byte offsets, low byte first.
 */
#include "bench/model_fixtures.h"

#include <cstdio>
#include <cstring>

namespace rz::bench {

TenSinkBus::TenSinkBus() : bus(model::StatusBus::Create({})), item(new TickItem()) {
  bus->Start();
  for (auto& s : sinks) {
    s = model::Ref<CountingSink>(new CountingSink());
    bus->Subscribe(s.get(), model::kTickFast);
  }
}

// The body runs before the members are released, so the sinks are still there when the bus stops.
TenSinkBus::~TenSinkBus() { bus->Stop(); }

ScanEntryBytes scan_entry(int station, int network) {
  ScanEntryBytes e{};
  const auto put16 = [&](std::size_t at, int v) {
    e[at] = static_cast<std::uint8_t>(v);
    e[at + 1] = static_cast<std::uint8_t>(v >> 8);
  };
  put16(0, 1 + station % 11);   // channel
  put16(2, 54);                 // noise
  put16(4, 90 + station % 20);  // signal
  // The last two bytes hold the low 16 bits of the station number: 300 gives 01, 2c.
  const std::uint8_t bssid[6] = {0x02, 0x52, 0x5a, 0x10, static_cast<std::uint8_t>(station >> 8),
                                 static_cast<std::uint8_t>(station)};
  std::memcpy(e.data() + 6, bssid, sizeof bssid);
  put16(12, 100);  // beacon interval
  put16(14, 1);    // infrastructure
  char ssid[33];
  // At most 26 characters (15 of text, 11 of number), so nothing is cut and n is the true length.
  const int n = std::snprintf(ssid, sizeof ssid, "Network number %d", network);
  put16(16, n);
  std::memcpy(e.data() + 18, ssid, static_cast<std::size_t>(n));
  return e;
}

}  // namespace rz::bench
