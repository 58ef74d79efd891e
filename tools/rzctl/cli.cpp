/*
 * Runs a command only after its option and device checks pass, and prints refusals as one line
 * with the matching exit code.
 */
#include "tools/rzctl/cli.h"

#include <cstdio>

#include "platform/os/device_root.h"
#include "tools/rzctl/color_choice.h"
#include "tools/rzctl/device_check.h"

namespace rzctl {

int run_with_access(const Invocation& call, Access access, rz::cli::RunFn run) {
  if (const std::string why = color_choice_error(call); !why.empty()) return usage_error(call, why);
  // This comes before ensure_device_root, which would create the missing root and hide a mistyped
  // path. Only kCreates goes past it.
  if (access != Access::kCreates) {
    if (const auto why = missing_device(access == Access::kReadsCard)) return refused(call, *why);
  }
  // The registry and the sockets hold keys: a root others can write is refused.
  if (const rz::Status usable = rz::os::ensure_device_root(); !usable) {
    return refused(call, usable.message());
  }
  // A kChanges command is let through without a registry, because its write may create one.
  if (access == Access::kReads || access == Access::kReadsCard) {
    if (const auto why = missing_registry()) return refused(call, *why);
  }
  return run(call);
}

namespace {

int failed(const Invocation& call, std::string_view why, ExitCode code) {
  // A string_view need not end in a null byte, so its length is passed along with the pointer.
  std::fprintf(stderr, "%s: %.*s\n", call.path.c_str(), static_cast<int>(why.size()), why.data());
  return code;
}

}  // namespace

int refused(const Invocation& call, std::string_view why) { return failed(call, why, kExitRefused); }
int no_driver(const Invocation& call, std::string_view why) {
  return failed(call, why, kExitNoDriver);
}
int no_profile(const Invocation& call, std::string_view why) {
  return failed(call, why, kExitNoProfile);
}

}  // namespace rzctl
