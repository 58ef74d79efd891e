// The library's compatibility check: does the library fit the application
// (its declared range for the library's interface and its compilation mode)
// and the installed driver (its identity)? Every comparison runs, also
// after one failed, so the trace names every mismatch.

#include <algorithm>
#include <cstdint>

#include "api/call_frame.h"
#include "api/codes.h"
#include "api/compatibility_range.h"
#include "api/export_table.h"
#include "api/trace_log.h"
#include "rzapi.h"

namespace rz::api {
namespace {

constexpr std::int32_t kCompilationMode = 1;

void trace_identity(const char16_t* label, const IdentityBuffer& id) {
  RZLog(u"%s Identity: (C, V, M, m) = (%d, %d, %d, %d)\n", label,
        static_cast<int>(id.ComponentId), static_cast<int>(id.Variant),
        static_cast<int>(id.Major), static_cast<int>(id.Minor));
}

void trace_range(const char16_t* label, const CompatibilityRangeBuffer& range) {
  RZLog(u"%s Range:\nRole %d, Id %d\n", label, static_cast<int>(range.Role),
        static_cast<int>(range.Id));
  const std::uint32_t count = std::min<std::uint32_t>(range.Num, MAX_NUM_VARIANTS);
  for (std::uint32_t i = 0; i < count; ++i) {
    const CompatibilityVariant& v = range.Vbt[i];
    RZLog(u"%d: Variant %d, Bottom %d, Top %d\n", static_cast<int>(i + 1), v.Variant, v.Bottom,
          v.Top);
  }
}

// The null test first, so the texts name the argument ("Id1 == NULL").
const char* identity_mismatch(const IdentityBuffer* id, const char* null_check,
                              const BufferKind& kind) {
  if (id == nullptr) return null_check;
  return typed_buffer_mismatch(id, kind);
}

constexpr BufferKind kId1Kind{IdentityBufferType, sizeof(IdentityBuffer),
                              "Id1->TS.Type != IdentityBufferType",
                              "Id1->TS.Size != sizeof (IdentityBuffer)"};
constexpr BufferKind kId2Kind{IdentityBufferType, sizeof(IdentityBuffer),
                              "Id2->TS.Type != IdentityBufferType",
                              "Id2->TS.Size != sizeof (IdentityBuffer)"};

// "RZIdentityCheck": the component id is not compared, so the driver has to
// report the library's variant and version.
RZRESULT identity_check(const IdentityBuffer* Id1, const IdentityBuffer* Id2) {
  const CallFrame frame("RZIdentityCheck");
  if (const char* m = identity_mismatch(Id1, "Id1 == NULL", kId1Kind)) {
    return frame.leave(RZ_INVALID_PARAMETER, m);
  }
  if (const char* m = identity_mismatch(Id2, "Id2 == NULL", kId2Kind)) {
    return frame.leave(RZ_INVALID_PARAMETER, m);
  }
  if (Id1->Variant != Id2->Variant) return frame.leave(RZ_INCOMPATIBLE, "Id1->Variant != Id2->Variant");
  if (Id1->Major != Id2->Major) return frame.leave(RZ_INCOMPATIBLE, "Id1->Major != Id2->Major");
  if (Id1->Minor != Id2->Minor) return frame.leave(RZ_INCOMPATIBLE, "Id1->Minor != Id2->Minor");
  return frame.leave(RZ_COMPATIBLE);
}

// Some entry of the actor and some entry of the supplier name the same
// variant with overlapping version ranges (as the driver check at every
// open does for its own table).
bool variants_overlap(const RangeRecord& act, const RangeRecord& sup) {
  const auto entries = [](const RangeRecord& r) {
    return static_cast<std::uint32_t>(r.head.length - kRangeHeaderWords - 1) / 3;
  };
  for (std::uint32_t a = 0; a < entries(act); ++a) {
    const std::uint16_t* x = &act.data[kRangeHeaderWords + 3 * a];
    for (std::uint32_t s = 0; s < entries(sup); ++s) {
      const std::uint16_t* y = &sup.data[kRangeHeaderWords + 3 * s];
      if (x[0] == y[0] && x[1] <= y[2] && x[2] >= y[1]) return true;
    }
  }
  return false;
}

// "RZCompatibilityCheck": both ranges valid, the same interface, and a
// common variant whose versions overlap.
RZRESULT compatibility_check(const CompatibilityRangeBuffer* ActBuf,
                             const CompatibilityRangeBuffer* SupBuf) {
  const CallFrame frame("RZCompatibilityCheck");
  RangeRecord act;
  if (compatibility_range_buffer_to_ltv(&act, ActBuf) != RZ_SUCCESS) {
    return frame.leave(RZ_INVALID_PARAMETER,
                       "CompatibilityRangeBufferToLtv (&act, ActBuf) != RZ_SUCCESS");
  }
  RangeRecord sup;
  if (compatibility_range_buffer_to_ltv(&sup, SupBuf) != RZ_SUCCESS) {
    return frame.leave(RZ_INVALID_PARAMETER,
                       "CompatibilityRangeBufferToLtv (&sup, SupBuf) != RZ_SUCCESS");
  }
  if (act.data[1] != sup.data[1]) return frame.leave(RZ_INCOMPATIBLE, "act.Id != sup.Id");
  if (!variants_overlap(act, sup)) return frame.leave(RZ_INCOMPATIBLE, "!VariantsOverlap (&act, &sup)");
  return frame.leave(RZ_COMPATIBLE);
}

RZRESULT dai_compatibility(const CompatibilityRangeBuffer* Val, std::int32_t Mode,
                           const CallFrame& frame) {
  if (const char* mismatch = typed_buffer_mismatch(Val, kRangeBufferKind)) {
    return frame.leave(RZ_INVALID_PARAMETER, mismatch);
  }
  IdentityBuffer dai{{IdentityBufferType, sizeof(IdentityBuffer)}, 0, 0, 0, 0};
  if (RZDAIIdentityGet(&dai) != RZ_SUCCESS) {
    return frame.leave(RZ_DATA_NOT_AVAILABLE, "RZDAIIdentityGet (&DAI) != RZ_SUCCESS");
  }
  trace_identity(u"DAI", dai);
  IdentityBuffer drv{{IdentityBufferType, sizeof(IdentityBuffer)}, 0, 0, 0, 0};
  if (RZDRVIdentityGet(&drv) != RZ_SUCCESS) {
    return frame.leave(RZ_DATA_NOT_AVAILABLE, "RZDRVIdentityGet (&DRV) != RZ_SUCCESS");
  }
  trace_identity(u"DRV", drv);

  RZRESULT verdict = RZ_COMPATIBLE;
  if (Mode != kCompilationMode) {
    RZLog(u"DAI: Compilation mode mismatch\n");
    verdict = RZ_INCOMPATIBLE;
  }
  CompatibilityRangeBuffer supplied{};
  supplied.TS = {CompatibilityRangeBufferType, sizeof(CompatibilityRangeBuffer)};
  fill_library_supplied_range(&supplied);
  trace_range(u"DAI Sup", supplied);
  if (compatibility_check(Val, &supplied) != RZ_COMPATIBLE) {
    RZLog(u"DAI: Actor - Supplier mismatch\n");
    verdict = RZ_INCOMPATIBLE;
  }
  if (identity_check(&dai, &drv) != RZ_COMPATIBLE) {
    RZLog(u"DAI: Dll - Driver mismatch\n");
    verdict = RZ_INCOMPATIBLE;
  }
  RZLog(u"\n\n");
  RZLog(u"DAI Compatibility: %s\n", widen_for_trace(code_name(verdict)));
  RZLog(u"\n\n");
  return frame.leave(verdict);
}

}  // namespace
}  // namespace rz::api

extern "C" RZRESULT RZDAICompatibilityGet(CompatibilityRangeBuffer* Val, std::int32_t Mode) {
  const rz::api::CallFrame frame("RZDAICompatibilityGet");
  return rz::api::dai_compatibility(Val, Mode, frame);
}
RZ_API_ORDINAL(RZDAICompatibilityGet)
