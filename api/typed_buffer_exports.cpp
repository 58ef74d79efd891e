// The exported functions of the records read into typed buffers, one per
// row of typed_buffer_members.def.

#include "api/buffer_fills.h"
#include "api/export_table.h"
#include "api/typed_buffer.h"
#include "rzapi.h"
#include "wire/record_types.h"

namespace rec = rz::wire::rec;  // the rows name their records

namespace rz::api {
namespace {

// Reduced to the bool inner_entry, which picks between a full CallFrame and an exit_only one in
// inner_read.
enum class InnerTrace { kExitOnly, kEntryAndExit };
enum class TypedRead { kPlain, kCurrentState };

}  // namespace
}  // namespace rz::api

using rz::api::fill_quality;
using rz::api::fill_rates;
using rz::api::fill_tallies;

// The parameter type and the expected header both come from Buffer, so the two cannot drift apart.
// A row with nullptr as fill gets the default word copy, and only then does fields matter, as the
// number of words copied. The using-declarations stay inside the function body, so the enum names
// do not spill into the global namespace where the exports are defined.
#define RZ_TYPED_GET(name, inner, trace, kind, Buffer, type, words, fill, fields)          \
  extern "C" RZRESULT name(Buffer* Val) {                                                   \
    using rz::api::InnerTrace;                                                              \
    using rz::api::TypedRead;                                                               \
    static constexpr rz::api::TypedRecordRead kMember{                                      \
        #name, #inner, InnerTrace::trace == InnerTrace::kEntryAndExit,                      \
        TypedRead::kind == TypedRead::kCurrentState, RZ_BUFFER_KIND(Buffer), type, words,   \
        fill, fields};                                                                      \
    return rz::api::typed_record_read(kMember, Val);                                        \
  }                                                                                         \
  RZ_API_ORDINAL(name)
#include "api/typed_buffer_members.def"
#undef RZ_TYPED_GET
