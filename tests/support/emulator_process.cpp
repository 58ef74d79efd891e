#include "tests/support/emulator_process.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "platform/device/device.h"

namespace rz::testing {
namespace {

constexpr auto kStartTimeout = std::chrono::seconds(5);

// Serving means accepting a connection, not only having bound the socket.
bool serves(const std::filesystem::path& socket) {
  struct stat st {};
  if (::stat(socket.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode)) return false;
  const rz::device::Handle h = rz::device::open(u"UIL0:", rz::device::kGenericRead,
                                                rz::device::kShareRead | rz::device::kShareWrite,
                                                rz::device::kOpenExisting);
  if (h == rz::device::kInvalidHandle) return false;
  rz::device::close(h);
  return true;
}

}  // namespace

std::filesystem::path EmulatorProcess::binary() {
  const std::filesystem::path p = built_program("rzcardd");
  return ::access(p.c_str(), X_OK) == 0 ? p : std::filesystem::path();
}

std::string EmulatorProcess::scenario_file(const std::string& name) {
  const std::filesystem::path file(name);
  return file.is_absolute() ? name : (std::filesystem::path(RZ_SOURCE_DIR) / "scenarios" / file).string();
}

RunResult EmulatorProcess::ctl(const std::vector<std::string>& args) {
  std::vector<std::string> words = {"ctl"};
  words.insert(words.end(), args.begin(), args.end());
  return run_program(command("rzcardd", words));
}

rz::Status EmulatorProcess::start(const std::filesystem::path& root, const std::vector<std::string>& args) {
  const std::filesystem::path bin = binary();
  if (bin.empty()) return rz::Error{"rzcardd is not built"};
  std::vector<std::string> argv = {bin.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  if (!child_.start(argv)) return rz::Error{"cannot start " + bin.string()};
  const auto socket = root / "dev" / "UIL0";
  bool exited = false;
  if (eventually([&] { return serves(socket) || (exited = !child_.running()); }, kStartTimeout) && !exited) {
    return {};
  }
  const std::string why = exited ? "rzcardd exited before serving " + socket.string() + ": " + child_.errors()
                                 : "rzcardd did not serve " + socket.string() + " in time";
  child_.stop();
  return rz::Error{why};
}

}  // namespace rz::testing
