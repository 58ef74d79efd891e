/*
 * Spawns rzcardd as a child process and polls until a device open on UIL0: succeeds, so a test
 * does not race its startup. pid_ is the whole state: -1 means no child, and it is reset once the
 * child has been reaped. stop asks with SIGTERM and, after a grace period, kills; the destructor
 * calls it too, so the child ends with its object.
 */
#include "driver/tests/emulator_process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/device/device.h"

extern char** environ;

namespace rz::driver::testing {
namespace {

constexpr auto kStartTimeout = std::chrono::seconds(5);
constexpr auto kStopTimeout = std::chrono::seconds(2);
constexpr auto kPoll = std::chrono::milliseconds(5);

// Serving means accepting a connection, not only having bound the socket.
bool serves(const std::filesystem::path& socket) {
  // The path test comes first as a cheap filter; the open then goes by device name, so root must
  // be the root that name resolves in.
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
  const std::filesystem::path p = std::filesystem::path(RZ_BIN_DIR) / "rzcardd";
  return ::access(p.c_str(), X_OK) == 0 ? p : std::filesystem::path();
}

EmulatorProcess::~EmulatorProcess() { stop(); }

bool EmulatorProcess::start(const std::filesystem::path& root,
                            const std::vector<std::string>& args, std::string* error) {
  const std::filesystem::path bin = binary();
  if (bin.empty()) {
    *error = "rzcardd is not built";
    return false;
  }
  // argv will point into these strings, so this vector must be complete first: growing it later
  // could invalidate the pointers.
  std::vector<std::string> argv_text = {bin.string()};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : argv_text) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The child finds the device root through RZ_ROOT, which the test's
  // TempDeviceRoot has exported.
  if (::posix_spawn(&pid_, bin.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
    // A failed spawn leaves pid_ unspecified, and stop must not signal it.
    pid_ = -1;
    *error = "cannot start " + bin.string();
    return false;
  }
  const auto socket = root / "dev" / "UIL0";
  const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (serves(socket)) return true;
    int status = 0;
    // The child has exited and this call reaped it, so the pid may be reused and must be
    // forgotten.
    if (::waitpid(pid_, &status, WNOHANG) == pid_) {
      pid_ = -1;
      *error = "rzcardd exited before serving " + socket.string();
      return false;
    }
    std::this_thread::sleep_for(kPoll);
  }
  *error = "rzcardd did not serve " + socket.string() + " in time";
  stop();
  return false;
}

void EmulatorProcess::stop() {
  // Also guards kill, where 0 or -1 would signal a group of processes instead of one.
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  const auto deadline = std::chrono::steady_clock::now() + kStopTimeout;
  int status = 0;
  // Returns 0 while the child runs; its pid or an error ends the loop.
  while (::waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= deadline) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(kPoll);
  }
  pid_ = -1;
}

}  // namespace rz::driver::testing
