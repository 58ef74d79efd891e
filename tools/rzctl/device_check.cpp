#include "tools/rzctl/device_check.h"

#include <cstdlib>
#include <filesystem>

#include "platform/os/device_root.h"
#include "tools/rzctl/safe_text.h"

namespace rzctl {
namespace {

constexpr const char* kMakeOne = "\"rzctl init\" makes one";

}  // namespace

std::optional<std::string> missing_device(bool names_socket) {
  const std::filesystem::path root = rz::os::device_root();
  std::error_code ec;
  if (std::filesystem::is_directory(root, ec)) return std::nullopt;
  const char* env = std::getenv("RZ_ROOT");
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

}  // namespace rzctl
