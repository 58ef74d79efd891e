#include "tools/rzctl/cli.h"

#include <cstdio>

#include "platform/os/device_root.h"
#include "tools/rzctl/device_check.h"

namespace rzctl {

int run_with_access(const Invocation& call, Access access, rz::cli::RunFn run) {
  if (access != Access::kCreates) {
    if (const auto why = missing_device(access == Access::kReadsCard)) return refused(call, *why);
  }
  // The registry and the sockets hold keys: a root others can write is refused.
  if (const rz::Status usable = rz::os::ensure_device_root(); !usable) {
    return refused(call, usable.message());
  }
  if (access == Access::kReads || access == Access::kReadsCard) {
    if (const auto why = missing_registry()) return refused(call, *why);
  }
  return run(call);
}

int refused(const Invocation& call, std::string_view why) {
  std::fprintf(stderr, "%s: %.*s\n", call.path.c_str(), static_cast<int>(why.size()), why.data());
  return kExitRefused;
}

}  // namespace rzctl
