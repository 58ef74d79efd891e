#include "platform/os/key_holder.h"

#include <sys/prctl.h>
#include <sys/resource.h>

#include <cstdio>
#include <string>

#include "platform/os/device_root.h"

namespace rz::os {

bool disable_core_dumps() {
  const rlimit none{0, 0};
  const bool limited = ::setrlimit(RLIMIT_CORE, &none) == 0;
  // A core pattern that pipes to a handler does not look at the size limit.
  const bool undumpable = ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
  return limited && undumpable;
}

bool start_key_holder(const char* program) {
  disable_core_dumps();
  const Status usable = ensure_device_root();
  if (usable) return true;
  std::fprintf(stderr, "%s: %s\n", program, usable.message().c_str());
  return false;
}

}  // namespace rz::os
