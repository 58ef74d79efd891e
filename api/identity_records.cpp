// Identities of the card's firmware, the card and the driver, read into
// IdentityBuffer (record length 5: component, variant, major, minor), and
// the library's own identity.

#include <cstdint>

#include "api/call_frame.h"
#include "api/compatibility_range.h"
#include "api/export_table.h"
#include "api/typed_buffer.h"
#include "rzapi.h"

namespace rz::api {
namespace {

// Counts data words only; with the type word added, the record length is 5.
constexpr std::uint16_t kIdentityWords = 4;

// Fills in what the four card and driver identities share, leaving the traced function name and
// the record type as the only differences between them.
constexpr TypedRecordRead identity_read(const char* function, std::uint16_t record_type) {
  return {function,           "RZIdentityBufferGet", false, false, kIdentityBufferKind,
          record_type,        kIdentityWords,        nullptr, kIdentityWords};
}

// These descriptions are compile-time constants, so the exported functions below can pass them by
// name without any setup or order of initialisation.
constexpr TypedRecordRead kPriIdentityGet = identity_read("RZPRIIdentityGet", 0xFD02);
constexpr TypedRecordRead kNicIdentityGet = identity_read("RZNICIdentityGet", 0xFD0B);
constexpr TypedRecordRead kStaIdentityGet = identity_read("RZSTAIdentityGet", 0xFD20);
constexpr TypedRecordRead kDrvIdentityGet = identity_read("RZDRVIdentityGet", 0x0826);

}  // namespace
}  // namespace rz::api

extern "C" RZRESULT RZPRIIdentityGet(IdentityBuffer* Val) {
  // The caller's buffer goes on unchecked from here; typed_record_read gets the expected buffer
  // kind through the description.
  return rz::api::typed_record_read(rz::api::kPriIdentityGet, Val);
}
RZ_API_ORDINAL(RZPRIIdentityGet)
extern "C" RZRESULT RZNICIdentityGet(IdentityBuffer* Val) {
  return rz::api::typed_record_read(rz::api::kNicIdentityGet, Val);
}
RZ_API_ORDINAL(RZNICIdentityGet)
extern "C" RZRESULT RZSTAIdentityGet(IdentityBuffer* Val) {
  return rz::api::typed_record_read(rz::api::kStaIdentityGet, Val);
}
RZ_API_ORDINAL(RZSTAIdentityGet)
extern "C" RZRESULT RZDRVIdentityGet(IdentityBuffer* Val) {
  return rz::api::typed_record_read(rz::api::kDrvIdentityGet, Val);
}
RZ_API_ORDINAL(RZDRVIdentityGet)

extern "C" RZRESULT RZDAIIdentityGet(IdentityBuffer* Val) {
  // Opens its own frame because this identity comes from the library itself: no record is read and
  // no temporary connection is made.
  const rz::api::CallFrame frame("RZDAIIdentityGet");
  // A non-null result is the text of the failed check and goes into the exit line. The test must
  // precede the fill, which writes through Val.
  if (const char* mismatch = rz::api::typed_buffer_mismatch(Val, rz::api::kIdentityBufferKind)) {
    return frame.leave(RZ_INVALID_PARAMETER, mismatch);
  }
  rz::api::fill_library_identity(Val);
  return frame.leave(RZ_SUCCESS);
}
RZ_API_ORDINAL(RZDAIIdentityGet)
