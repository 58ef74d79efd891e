/*
 * Tests for the device root folder and, if it is absent, builds a sentence that says which folder
 * was expected and why.
 */
#include "tools/rzctl/device_check.h"

#include <cstdlib>
#include <filesystem>

#include "platform/os/device_root.h"
#include "tools/rzctl/safe_text.h"

namespace rzctl {

std::optional<std::string> missing_device(bool names_socket) {
  const std::filesystem::path root = rz::os::device_root();
  std::error_code ec;
  // The error_code form does not throw; a path that cannot be examined counts as missing, like one
  // that is a plain file.
  if (std::filesystem::is_directory(root, ec)) return std::nullopt;
  const char* env = std::getenv("RZ_ROOT");
  std::string why =
      "there is no device root at " + terminal_text(root.string()) +
      (env && *env ? " (the folder RZ_ROOT names)" : " (the default: RZ_ROOT is not set)");
  if (names_socket) {
    why += ", so no driver socket " + terminal_text((root / "dev" / "UIL0").string());
  }
  return why + "; nothing was read or created";
}

}  // namespace rzctl
