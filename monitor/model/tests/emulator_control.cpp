#include "monitor/model/tests/emulator_control.h"

namespace rz::model::testing {

bool Emulator::start(const std::filesystem::path& root, const std::string& scenario,
                     std::string* error) {
  std::vector<std::string> args = {"--virtual-time", "--quiet"};
  if (!scenario.empty()) {
    args.push_back("--scenario");
    args.push_back(rz::testing::EmulatorProcess::scenario_file(scenario));
  }
  const rz::Status started = process_.start(root, args);
  if (!started) *error = started.message();
  return started.ok();
}

bool Emulator::ctl(const std::vector<std::string>& args) const {
  return rz::testing::EmulatorProcess::ctl(args).code == 0;
}

}  // namespace rz::model::testing
