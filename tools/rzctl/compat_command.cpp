// rzctl compat: the compatibility verdict with each mismatch named. Exits 1
// unless everything fits, so scripts can test it.

#include <cstdio>

#include "tools/rzctl/commands.h"
#include "tools/rzctl/compat_check.h"
#include "tools/rzctl/reading_output.h"
#include "tools/rzctl/session.h"

namespace rzctl {

int run_compat(const Invocation& call) {
  Session session;
  const CompatReport r = check_compatibility(session);
  const auto printed = print_reading(call, compat_json(r), nullptr);
  // An empty result means that nothing was printed and the plain text follows here. A printed
  // reading still goes on to the checks below, which set the exit code.
  if (printed && *printed != kExitOk) return *printed;
  if (!printed) {
    std::printf("%s\n", r.word());
    for (const Mismatch& m : r.mismatches) std::printf("  %s: %s\n", m.what.c_str(), m.detail.c_str());
    if (!r.checked()) std::printf("  %s\n", r.unavailable.c_str());
  }
  std::fflush(stdout);
  if (!r.checked()) return refused(call, r.unavailable);
  if (!r.compatible()) {
    std::string names;
    for (const Mismatch& m : r.mismatches) names += (names.empty() ? "" : ", ") + m.what;
    // The library can say incompatible while rzctl's own checks find nothing to name; the refusal
    // then names the verdict itself.
    if (names.empty()) names = "the library's verdict";
    return refused(call, "incompatible: " + names);
  }
  return kExitOk;
}

}  // namespace rzctl
