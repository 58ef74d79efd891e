// Scenario files of the card emulator, and the station objects that
// "ctl add-station" takes: any text is either a scenario or refused with a
// message naming where. An accepted scenario runs for a minute of virtual
// time (its timeline included) and answers the control views.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>

#include "emulator/emulator.h"
#include "emulator/scenario_loader.h"
#include "fuzz/support/fuzz_root.h"

namespace {

void run(rz::emu::Scenario scenario) {
  rz::emu::Emulator emulator(std::move(scenario), rz::emu::EmulatedTime::make_virtual());
  [[maybe_unused]] const rz::Status started = emulator.start();
  for (int i = 0; i < 60 && !emulator.stop_requested(); ++i) emulator.advance(1000);
  emulator.control({"status"});
  emulator.control({"stations"});
  emulator.control({"mailbox"});
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rz::fuzz::fuzz_root();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto scenario = rz::emu::parse_scenario(text, "fuzz.json");
  if (!scenario && scenario.message().empty()) std::abort();
  if (scenario) run(std::move(*scenario));
  const auto station = rz::emu::parse_station(text);
  if (!station && station.message().empty()) std::abort();
  return 0;
}
