// The exported functions of the one-word records, one pair per row of
// scalar_members.def.

#include <cstdint>

#include "api/export_table.h"
#include "api/scalar_records.h"
#include "wire/record_types.h"

namespace rec = rz::wire::rec;  // the rows name their records

using rz::api::Scalar;
using rz::api::scalar_member;

// The set function also looks its row up as Scalar::get, because the enum has one entry per row,
// named after the read. The remaining row values fall into the dots: kScalarMembers already holds
// them, expanded from the same rows, so position and index agree.
#define RZ_SCALAR_RW(get, set, ...)                                            \
  extern "C" RZRESULT get(std::int32_t* Val) {                                 \
    return rz::api::scalar_read(scalar_member(Scalar::get), Val);              \
  }                                                                            \
  RZ_API_ORDINAL(get)                                                          \
  extern "C" RZRESULT set(std::int32_t Val) {                                  \
    return rz::api::scalar_write(scalar_member(Scalar::get), Val);             \
  }                                                                            \
  RZ_API_ORDINAL(set)
// A read-only row exports no write, so the functions made here never hand scalar_write a row whose
// write_name is null.
#define RZ_SCALAR_RO(get, ...)                                                 \
  extern "C" RZRESULT get(std::int32_t* Val) {                                 \
    return rz::api::scalar_read(scalar_member(Scalar::get), Val);              \
  }                                                                            \
  RZ_API_ORDINAL(get)
#include "api/scalar_members.def"
#undef RZ_SCALAR_RW
#undef RZ_SCALAR_RO
