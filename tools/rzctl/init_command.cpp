// rzctl init: makes the device root and its registry on purpose. Every other
// command refuses a root that is not there, so that a mistyped RZ_ROOT never
// becomes a new device.

#include <cstdio>

#include "platform/os/device_root.h"
#include "rzapi.h"
#include "tools/rzctl/commands.h"
#include "tools/rzctl/failure.h"
#include "tools/rzctl/safe_text.h"

namespace rzctl {

// The root itself is made private before this runs (run_with_access); the
// library's first profile read makes the registry with the fresh store.
int run_init(const Invocation& call) {
  if (const RZRESULT rc = RZInitializeProfiles(); rc != RZ_SUCCESS) {
    return refused(call, failed_call("RZInitializeProfiles", rc, "the registry"));
  }
  std::printf("device root %s ready\n", terminal_text(rz::os::device_root().string()).c_str());
  return kExitOk;
}

}  // namespace rzctl
