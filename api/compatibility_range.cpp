/*
 * Holds the library's own identity and supplied range, and converts compatibility ranges between
 * the caller's buffer and the record form of 16-bit words. Both conversions rely on
 * valid_compatibility_range_buffer: record to buffer runs it after filling Val, buffer to record
 * before touching the record. Each opens its own CallFrame, so the validation's trace lines appear
 * inside the conversion's.
 */
#include "api/compatibility_range.h"

#include "api/call_frame.h"

namespace rz::api {
namespace {

constexpr IdentityBuffer kLibraryIdentity{{IdentityBufferType, sizeof(IdentityBuffer)}, 46, 1, 7, 62};
constexpr std::uint32_t kLibraryInterfaceId = 7;
// Variant 1, bottom 1, top 1: an actor fits only with a variant 1 entry whose versions include 1.
constexpr CompatibilityVariant kLibrarySupplied = {1, 1, 1};

constexpr const char* kNumCheck = "!INTERVAL (1, <=, Val->Num, <=, MAX_NUM_VARIANTS)";

bool in_interval(std::int32_t low, std::int32_t value, std::int32_t high) {
  return low <= value && value <= high;
}

// The first failed check of one entry, or null.
const char* entry_mismatch(const CompatibilityVariant& Vbt) {
  if (!in_interval(0, Vbt.Variant, 99)) return "!INTERVAL (0, <=, Vbt->Variant, <=, 99)";
  if (!in_interval(1, Vbt.Bottom, 255)) return "!INTERVAL (1, <=, Vbt->Bottom, <=, 255)";
  if (!in_interval(1, Vbt.Top, 255)) return "!INTERVAL (1, <=, Vbt->Top, <=, 255)";
  if (!(Vbt.Top >= Vbt.Bottom)) return "!(Vbt->Top >= Vbt->Bottom)";
  return nullptr;
}

const char* range_mismatch(const CompatibilityRangeBuffer* Val) {
  if (const char* header = typed_buffer_mismatch(Val, kRangeBufferKind)) return header;
  // Checked before the loop below, which uses Num as its bound for indexing Vbt.
  if (Val->Num < 1 || Val->Num > MAX_NUM_VARIANTS) return kNumCheck;
  if (!(Val->Role == COMP_ROLE_SUPL || Val->Role == COMP_ROLE_ACT)) {
    return "!((Val->Role == COMP_ROLE_SUPL) || (Val->Role == COMP_ROLE_ACT))";
  }
  for (std::uint32_t i = 0; i < Val->Num; ++i) {
    if (const char* entry = entry_mismatch(Val->Vbt[i])) return entry;
  }
  return nullptr;
}

}  // namespace

void fill_library_identity(IdentityBuffer* Val) {
  Val->ComponentId = kLibraryIdentity.ComponentId;
  Val->Variant = kLibraryIdentity.Variant;
  Val->Major = kLibraryIdentity.Major;
  Val->Minor = kLibraryIdentity.Minor;
}

// Leaves TS alone: the caller sets the type and size, which validation checks.
void fill_library_supplied_range(CompatibilityRangeBuffer* Val) {
  Val->Role = COMP_ROLE_SUPL;
  Val->Id = kLibraryInterfaceId;
  Val->Num = 1;
  Val->Vbt[0] = kLibrarySupplied;
}

RZRESULT valid_compatibility_range_buffer(const CompatibilityRangeBuffer* Val) {
  const CallFrame frame("ValidCompatibilityRangeBuffer");
  if (const char* mismatch = range_mismatch(Val)) return frame.leave(RZ_INVALID_PARAMETER, mismatch);
  return frame.leave(RZ_SUCCESS);
}

RZRESULT compatibility_range_ltv_to_buffer(CompatibilityRangeBuffer* Val,
                                           const RangeRecord& record) {
  const CallFrame frame("CompatibilityRangeLtvToBuffer");
  // Unsigned on purpose: a length of 2 or less wraps to a huge count and is
  // refused like any count above 20, so the entries read below never pass
  // the record's 62 data words.
  Val->Num = (static_cast<std::uint32_t>(record.head.length) * 2u - 6u) / 6u;
  // Length 6 gives (12 - 6) / 6 = 1 entry and length 63 gives 20. Length 3, a range without
  // entries, gives 0 and is refused.
  if (Val->Num < 1 || Val->Num > MAX_NUM_VARIANTS) {
    return frame.leave(RZ_INVALID_PARAMETER, kNumCheck);
  }
  Val->Role = record.data[0];
  Val->Id = record.data[1];
  for (std::uint32_t i = 0; i < Val->Num; ++i) {
    const std::uint16_t* triple = &record.data[kRangeHeaderWords + 3 * i];
    Val->Vbt[i] = {triple[0], triple[1], triple[2]};
  }
  // Val is already filled here, so a refused range still leaves its values in the buffer.
  return frame.leave(valid_compatibility_range_buffer(Val));
}

RZRESULT compatibility_range_buffer_to_ltv(RangeRecord* record,
                                           const CompatibilityRangeBuffer* Val) {
  const CallFrame frame("CompatibilityRangeBufferToLtv");
  if (valid_compatibility_range_buffer(Val) != RZ_SUCCESS) {
    return frame.leave(RZ_INVALID_PARAMETER, "ValidCompatibilityRangeBuffer (Val) != RZ_SUCCESS");
  }
  // The inverse of the count above: three words per entry plus the type, role and id words, so 1
  // entry gives 6 and 20 give 63.
  record->head.length = static_cast<std::uint16_t>(3 * Val->Num + 3);
  record->data[0] = static_cast<std::uint16_t>(Val->Role);
  record->data[1] = static_cast<std::uint16_t>(Val->Id);
  for (std::uint32_t i = 0; i < Val->Num; ++i) {
    std::uint16_t* triple = &record->data[kRangeHeaderWords + 3 * i];
    // Validation has limited these to 99 and 255, so narrowing to 16 bits loses nothing.
    triple[0] = static_cast<std::uint16_t>(Val->Vbt[i].Variant);
    triple[1] = static_cast<std::uint16_t>(Val->Vbt[i].Bottom);
    triple[2] = static_cast<std::uint16_t>(Val->Vbt[i].Top);
  }
  return frame.leave(RZ_SUCCESS);
}

}  // namespace rz::api
