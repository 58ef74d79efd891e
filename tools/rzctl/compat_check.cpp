/*
 * Fills a CompatReport in two stages. Without a connection it only sorts the session's failure
 * into a verdict or an unknown; with one it takes the library's verdict and then runs four checks
 * that append to the same mismatch list. The range checks share ranges_fit to decide and
 * range_text to explain. An identity or library range that cannot be read counts as a mismatch,
 * while unreadable firmware flags or firmware ranges are passed over.
 */
#include "tools/rzctl/compat_check.h"

#include <algorithm>
#include <cstdio>

#include "tools/rzctl/failure.h"
#include "tools/rzctl/radio_status.h"

namespace rzctl {
namespace {

// rzctl's own declared use of the library's interface: id 7, variant 1,
// versions 1 to 1, the range the library supplies.
constexpr std::uint32_t kLibraryInterface = 7;

// The type and size go in before the record is handed to a getter; everything else starts at zero,
// so an unfilled record has Num 0 and fits nothing.
CompatibilityRangeBuffer empty_range() {
  CompatibilityRangeBuffer r{};
  r.TS = {CompatibilityRangeBufferType, sizeof r};
  return r;
}

CompatibilityRangeBuffer actor_range() {
  CompatibilityRangeBuffer r = empty_range();
  r.Role = COMP_ROLE_ACT;
  r.Id = kLibraryInterface;
  // Num has to match the number of Vbt entries filled in below, because ranges_fit and range_text
  // read only the first Num of them.
  r.Num = 1;
  r.Vbt[0] = {1, 1, 1};
  return r;
}

IdentityBuffer empty_identity() {
  IdentityBuffer b{};
  b.TS = {IdentityBufferType, sizeof b};
  return b;
}

std::string version_text(const IdentityBuffer& id) {
  char buf[64];
  // Three numbers of at most ten digits and 12 fixed characters make 42, so the 64 bytes cannot
  // cut the text.
  std::snprintf(buf, sizeof buf, "%u.%u (variant %u)", id.Major, id.Minor, id.Variant);
  return buf;
}

std::string range_text(const CompatibilityRangeBuffer& r) {
  std::string out = "id " + std::to_string(r.Id);
  // Num comes from the record and may exceed the array, so it is capped before it is used as a
  // bound on Vbt.
  for (std::uint32_t i = 0; i < std::min<std::uint32_t>(r.Num, MAX_NUM_VARIANTS); ++i) {
    const CompatibilityVariant& v = r.Vbt[i];
    out += ", variant " + std::to_string(v.Variant) + " versions " + std::to_string(v.Bottom) +
           "-" + std::to_string(v.Top);
  }
  return out;
}

// The rule the driver check uses for its own table: the same interface, and
// an entry of the same variant whose versions overlap.
bool ranges_fit(const CompatibilityRangeBuffer& actor, const CompatibilityRangeBuffer& supplier) {
  if (actor.Id != supplier.Id) return false;
  const std::uint32_t na = std::min<std::uint32_t>(actor.Num, MAX_NUM_VARIANTS);
  const std::uint32_t ns = std::min<std::uint32_t>(supplier.Num, MAX_NUM_VARIANTS);
  for (std::uint32_t i = 0; i < na; ++i) {
    for (std::uint32_t j = 0; j < ns; ++j) {
      const CompatibilityVariant &a = actor.Vbt[i], &s = supplier.Vbt[j];
      // Both ends belong to a range: 1-3 and 3-5 share version 3 (3 <= 3) and fit, while 1-2 and
      // 3-5 do not (3 <= 2 fails).
      if (a.Variant == s.Variant && std::max(a.Bottom, s.Bottom) <= std::min(a.Top, s.Top))
        return true;
    }
  }
  // Also reached when either side has no entries, so an empty range never fits.
  return false;
}

void check_identity(CompatReport& r) {
  IdentityBuffer dai = empty_identity(), drv = empty_identity();
  if (RZDAIIdentityGet(&dai) != RZ_SUCCESS || RZDRVIdentityGet(&drv) != RZ_SUCCESS) {
    r.mismatches.push_back({"driver-identity", "the driver's identity cannot be read"});
    return;
  }
  // Identities must be equal in all three numbers; unlike the ranges, a newer minor version is
  // already a mismatch.
  if (dai.Variant != drv.Variant || dai.Major != drv.Major || dai.Minor != drv.Minor) {
    r.mismatches.push_back({"driver-identity", "the driver is version " + version_text(drv) +
                                                   "; the library needs " + version_text(dai)});
  }
}

void check_library_range(CompatReport& r) {
  CompatibilityRangeBuffer supplied = empty_range();
  const CompatibilityRangeBuffer actor = actor_range();
  // A failed read is reported under the same name as a bad fit; the text then shows whatever the
  // record holds, "id 0" if it was left untouched.
  if (RZDAISupRangeGet(&supplied) != RZ_SUCCESS || !ranges_fit(actor, supplied)) {
    r.mismatches.push_back({"library-range", "rzctl uses " + range_text(actor) +
                                                 "; the library supplies " + range_text(supplied)});
  }
}

void check_firmware_flags(CompatReport& r) {
  const std::optional<RadioStatus> s = read_radio_status();
  // An unreadable status adds no mismatch, so it cannot turn the verdict by itself.
  if (!s) return;
  if (s->flags & kStationFirmwareIncompatible)
    r.mismatches.push_back({"station-firmware", "the driver reports the station firmware incompatible"});
  if (s->flags & kPrimaryFirmwareIncompatible)
    r.mismatches.push_back({"primary-firmware", "the driver reports the primary firmware incompatible"});
}

// Interfaces between the card's parts: who uses it, who supplies it.
struct RangePair {
  const char* what;
  const char* actor_name;
  RZRESULT (*actor)(CompatibilityRangeBuffer*);
  const char* supplier_name;
  RZRESULT (*supplier)(CompatibilityRangeBuffer*);
};

// The two names in each row are the sentence halves that check_firmware_ranges joins with the
// range texts. Both cfi rows are held against the same supplied range.
constexpr RangePair kRangePairs[] = {
    {"station-mfi", "the station firmware uses", RZMFIActRangesGet, "the card supplies",
     RZMFISupRangeGet},
    {"station-cfi", "the station firmware uses", RZCFIActRangesSTAGet, "the card supplies",
     RZCFISupRangeGet},
    {"primary-cfi", "the primary firmware uses", RZCFIActRangesPRIGet, "the card supplies",
     RZCFISupRangeGet},
};

void check_firmware_ranges(CompatReport& r) {
  for (const RangePair& p : kRangePairs) {
    CompatibilityRangeBuffer actor = empty_range(), supplier = empty_range();
    // A card without these records states no interface to compare.
    if (p.actor(&actor) != RZ_SUCCESS || p.supplier(&supplier) != RZ_SUCCESS) continue;
    if (!ranges_fit(actor, supplier)) {
      r.mismatches.push_back({p.what, std::string(p.actor_name) + " " + range_text(actor) + "; " +
                                          p.supplier_name + " " + range_text(supplier)});
    }
  }
}

}  // namespace

const char* CompatReport::word() const {
  // Tested first, so a report that could not be checked reads "unknown" and not "incompatible".
  if (!checked()) return "unknown";
  return compatible() ? "compatible" : "incompatible";
}

CompatReport check_compatibility(const Session& session) {
  CompatReport r;
  if (!session.connected()) {
    // The connection's own check refuses a driver whose supplied range does
    // not fit; that is a verdict, any other failure leaves it open.
    if (session.result() == RZ_INCOMPATIBLE) {
      r.verdict = RZ_INCOMPATIBLE;
      r.mismatches.push_back({"driver-range", "the driver's supplied range does not fit the "
                                              "library (" + session.why() + ")"});
    } else {
      r.unavailable = session.why();
    }
    return r;
  }
  CompatibilityRangeBuffer actor = actor_range();
  r.verdict = RZDAICompatibilityGet(&actor, 1);
  // Any other code means the call itself failed. failed_call has to come next, before another
  // library call replaces the exit line it reads.
  if (r.verdict != RZ_COMPATIBLE && r.verdict != RZ_INCOMPATIBLE) {
    r.unavailable = failed_call("RZDAICompatibilityGet", r.verdict);
    return r;
  }
  // These run whatever the verdict was: they name the reasons for an incompatible one, and a
  // single mismatch makes compatible() false even after RZ_COMPATIBLE.
  check_identity(r);
  check_library_range(r);
  check_firmware_flags(r);
  check_firmware_ranges(r);
  return r;
}

Json compat_json(const CompatReport& report) {
  Json j;
  j["verdict"] = report.word();
  // An empty reason becomes null, so the member is present in every document.
  j["unavailable"] = report.unavailable.empty() ? Json(nullptr) : Json(report.unavailable);
  Json list = Json::array();
  for (const Mismatch& m : report.mismatches) list.push_back({{"what", m.what}, {"detail", m.detail}});
  j["mismatches"] = list;
  return j;
}

}  // namespace rzctl
