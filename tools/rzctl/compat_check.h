#pragma once
// Whether the library, the driver and the card's firmware fit together,
// with every mismatch named. The library's own verdict
// (RZDAICompatibilityGet) writes its reasons only into the trace log, so
// rzctl makes the same comparisons itself, and adds the driver's firmware
// flags and the card's actor and supplier ranges.

#include <string>
#include <vector>

#include "rzapi.h"
#include "tools/rzctl/json_output.h"
#include "tools/rzctl/session.h"

namespace rzctl {

struct Mismatch {
  std::string what;    // a short name: "driver-identity", "station-firmware", ...
  std::string detail;  // one sentence
};

struct CompatReport {
  RZRESULT verdict = RZ_COMPATIBILITY_UNCHECKED;  // the library's
  std::string unavailable;  // why nothing could be checked, if so
  std::vector<Mismatch> mismatches;

  bool checked() const { return unavailable.empty(); }
  bool compatible() const {
    return checked() && verdict == RZ_COMPATIBLE && mismatches.empty();
  }
  // "compatible", "incompatible" or "unknown".
  const char* word() const;
};

CompatReport check_compatibility(const Session& session);
Json compat_json(const CompatReport& report);

}  // namespace rzctl
