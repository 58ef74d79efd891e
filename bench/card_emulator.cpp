#include "bench/card_emulator.h"

#include <cstdio>

#include "platform/os/device_root.h"

namespace rz::bench {

CardEmulator::CardEmulator(const std::string& scenario) {
  std::vector<std::string> args{"--quiet"};
  if (!scenario.empty()) args.insert(args.end(), {"--scenario", scenario});
  const rz::Status started = process_.start(rz::os::device_root(), args);
  ok_ = started.ok();
  if (!ok_) std::fprintf(stderr, "%s\n", started.message().c_str());
}

int CardEmulator::ctl(const std::vector<std::string>& args) const {
  return rz::testing::EmulatorProcess::ctl(args).code;
}

}  // namespace rz::bench
