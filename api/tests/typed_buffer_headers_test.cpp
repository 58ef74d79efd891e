// Every export that reads into a typed buffer refuses a missing buffer and a
// header of the wrong type or size, names the check in the trace, writes
// nothing past the header and asks the card nothing. One row per export,
// from the export tables.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "api/tests/record_fixture.h"
#include "api/tests/trace_frames.h"

namespace rz::api::testing {
namespace {

using TypedBufferHeaderTest = RecordTest;

struct TypedExport {
  const char* name;
  RZRESULT (*get)(void*);
  std::uint32_t type;
  std::uint32_t size;
  std::string type_check;
  std::string size_check;
};

template <typename Buffer, RZRESULT (*Fn)(Buffer*)>
RZRESULT call(void* b) {
  return Fn(static_cast<Buffer*>(b));
}

#define RZ_TYPED_ROW(fn, buffer)                                                                  \
  {#fn, &call<buffer, &fn>, buffer##Type, sizeof(buffer), "Val->TS.Type != " #buffer "Type", \
   "Val->TS.Size != sizeof (" #buffer ")"},

const TypedExport kTypedExports[] = {
#define RZ_TYPED_GET(fn, inner, trace, kind, buffer, ...) RZ_TYPED_ROW(fn, buffer)
#include "api/typed_buffer_members.def"
#undef RZ_TYPED_GET
#define RZ_IDENTITY_GET(fn, ...) RZ_TYPED_ROW(fn, IdentityBuffer)
#define RZ_IDENTITY_OF_LIBRARY(fn, ...) RZ_TYPED_ROW(fn, IdentityBuffer)
#include "api/identity_members.def"
#undef RZ_IDENTITY_GET
#undef RZ_IDENTITY_OF_LIBRARY
#define RZ_RANGE_GET(fn, ...) RZ_TYPED_ROW(fn, CompatibilityRangeBuffer)
#define RZ_RANGE_OF_LIBRARY(fn, ...) RZ_TYPED_ROW(fn, CompatibilityRangeBuffer)
#include "api/range_members.def"
#undef RZ_RANGE_GET
#undef RZ_RANGE_OF_LIBRARY
};

#undef RZ_TYPED_ROW

// A buffer of the export's size: the given header, then 0xEE bytes.
std::vector<std::uint8_t> buffer_with(const TypedExport& e, RZTypeSize header) {
  std::vector<std::uint8_t> b(e.size, 0xEE);
  std::memcpy(b.data(), &header, sizeof header);
  return b;
}

TEST_F(TypedBufferHeaderTest, WrongHeadersAreRefusedAndNothingIsWritten) {
  enable_trace();
  for (const TypedExport& e : kTypedExports) {
    SCOPED_TRACE(e.name);
    mark_trace();
    EXPECT_EQ(e.get(nullptr), RZ_INVALID_PARAMETER);
    EXPECT_TRUE(refused_with(new_trace_lines(), "Val == NULL"));
    const struct {
      const char* what;
      RZTypeSize header;
      const std::string& check;
    } kWrong[] = {
        {"another type", {e.type == 1 ? 2u : e.type - 1, e.size}, e.type_check},
        {"no type", {0, e.size}, e.type_check},
        {"a word short", {e.type, e.size - 4}, e.size_check},
        {"a byte long", {e.type, e.size + 1}, e.size_check},
    };
    for (const auto& w : kWrong) {
      SCOPED_TRACE(w.what);
      std::vector<std::uint8_t> b = buffer_with(e, w.header);
      const std::vector<std::uint8_t> before = b;
      mark_trace();
      EXPECT_EQ(e.get(b.data()), RZ_INVALID_PARAMETER);
      EXPECT_TRUE(refused_with(new_trace_lines(), w.check));
      EXPECT_EQ(b, before);
    }
  }
  EXPECT_TRUE(card_.exchanges().empty());
}

}  // namespace
}  // namespace rz::api::testing
