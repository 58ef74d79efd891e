/*
 * Looks for the device root, its registry and the driver's socket without creating any of them,
 * and words the refusal when one is absent. Each check returns nullopt when the thing is there, so
 * a value means a reason to stop. The checks look at paths only: an existing socket does not prove
 * that a driver answers.
 */
#include "tools/rzctl/device_check.h"

#include <signal.h>
#include <sys/types.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/os/device_root.h"
#include "tools/rzctl/safe_text.h"

namespace rzctl {
namespace {

constexpr const char* kMakeOne = "\"rzctl init\" makes one";

}  // namespace

std::optional<std::string> missing_device(bool names_socket) {
  const std::filesystem::path root = rz::os::device_root();
  std::error_code ec;
  // The error_code form does not throw; a path that cannot be examined counts as missing.
  if (std::filesystem::is_directory(root, ec)) return std::nullopt;
  const char* env = std::getenv("RZ_ROOT");
  // An empty RZ_ROOT is reported like an unset one.
  std::string why =
      "there is no device root at " + terminal_text(root.string()) +
      (env && *env ? " (the folder RZ_ROOT names)" : " (the default: RZ_ROOT is not set)");
  if (names_socket) {
    why += ", so no driver socket " + terminal_text((root / "dev" / "UIL0").string());
  }
  return why + "; nothing was read or created (" + kMakeOne + ")";
}

std::optional<std::string> missing_registry() {
  const std::filesystem::path root = rz::os::device_root();
  std::error_code ec;
  if (std::filesystem::exists(root / "registry.db", ec)) return std::nullopt;
  return "the device root " + terminal_text(root.string()) +
         " has no registry yet: no card driver has served it and nothing was stored there; "
         "nothing was read or created (" + kMakeOne + ", as does any change)";
}

std::optional<std::string> missing_driver() {
  const std::filesystem::path root = rz::os::device_root();
  const std::filesystem::path socket = root / "dev" / "UIL0";
  std::error_code ec;
  if (std::filesystem::exists(socket, ec)) return std::nullopt;
  std::string why = "no card driver answers at " + terminal_text(socket.string());
  // The emulator leaves its pid in the root while it serves.
  std::ifstream pid_file(root / "run" / "rzcardd.pid");
  long pid = 0;
  // Signal 0 delivers nothing and only asks whether the process exists, so a pid file left by a
  // dead process does not count. The pid > 1 test keeps out 0 and negative numbers, which kill
  // would take as process groups.
  if (pid_file >> pid && pid > 1 && ::kill(static_cast<pid_t>(pid), 0) == 0) {
    return why + "; rzcardd runs for this root (pid " + std::to_string(pid) +
           ") but its driver is not loaded";
  }
  return why + "; rzcardd is not running for this root (start it, or the card's driver)";
}

}  // namespace rzctl
