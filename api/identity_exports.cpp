// The exported identities of the card's firmware, the card and the driver,
// and the library's own identity: one function per row of
// identity_members.def.

#include <cstdint>

#include "api/compatibility_range.h"
#include "api/export_table.h"
#include "api/typed_buffer.h"
#include "rzapi.h"
#include "wire/record_types.h"

namespace rec = rz::wire::rec;  // the rows name their records

namespace rz::api {
namespace {

constexpr std::uint16_t kIdentityWords = 4;

constexpr TypedRecordRead identity_read(const char* function, std::uint16_t record_type) {
  return {function,           "RZIdentityBufferGet", false, false, kIdentityBufferKind,
          record_type,        kIdentityWords,        nullptr, kIdentityWords};
}

}  // namespace
}  // namespace rz::api

using rz::api::fill_as;

#define RZ_IDENTITY_GET(name, record_type)                                      \
  extern "C" RZRESULT name(IdentityBuffer* Val) {                               \
    static constexpr auto kMember = rz::api::identity_read(#name, record_type); \
    return rz::api::typed_record_read(kMember, Val);                            \
  }                                                                             \
  RZ_API_ORDINAL(name)
#define RZ_IDENTITY_OF_LIBRARY(name, fill)                                      \
  extern "C" RZRESULT name(IdentityBuffer* Val) {                               \
    return rz::api::library_buffer_read(#name, rz::api::kIdentityBufferKind,    \
                                        &fill_as<IdentityBuffer, &rz::api::fill>, Val); \
  }                                                                             \
  RZ_API_ORDINAL(name)
#include "api/identity_members.def"
#undef RZ_IDENTITY_GET
#undef RZ_IDENTITY_OF_LIBRARY
