#pragma once
// Caller-owned typed buffers (rzapi.h): each begins with TS (kind and size
// in bytes), and the library refuses a buffer whose header does not match
// its kind, with check texts that name the buffer:
//   "Val->TS.Type != DownloadBufferType", "Val->TS.Size != sizeof (DownloadBuffer)".
//
// Reads of a record into a typed buffer share one implementation: a row of
// TypedRecordRead per exported function.

#include <cstddef>
#include <cstdint>

#include "driver/ltv.h"
#include "rzapi.h"

namespace rz::api {

struct BufferKind {
  std::uint32_t type;
  std::uint32_t size;
  const char* type_check;
  const char* size_check;
};

// The kind of a buffer of rzapi.h, e.g. RZ_BUFFER_KIND(DownloadBuffer).
#define RZ_BUFFER_KIND(Buffer)                                                           \
  ::rz::api::BufferKind {                                                                \
    Buffer##Type, sizeof(Buffer), "Val->TS.Type != " #Buffer "Type",                     \
        "Val->TS.Size != sizeof (" #Buffer ")"                                           \
  }

// Null when the buffer is present and its header matches; otherwise the
// check that failed: "Val == NULL", the type check or the size check.
const char* typed_buffer_mismatch(const void* buffer, const BufferKind& kind);

// Fills the buffer from a record that was read successfully.
using RecordToBuffer = void (*)(void* buffer, const rz::driver::Ltv* record);

struct TypedRecordRead {
  const char* function;  // the export: entry and exit lines
  const char* inner;     // the inner operation that checks and reads
  bool inner_entry;      // the inner operation writes an entry line too (else exit only)
  bool current_state;    // the export ends with the nested port-status read
  BufferKind kind;
  std::uint16_t record_type;
  std::uint16_t data_words;  // capacity of the record read
  RecordToBuffer fill;       // null: copy the data words in order, zero-extended, to
                             // the 32-bit fields after TS
  std::uint16_t fill_words;  // for the default fill: how many words
};

// Entry line of the export; the inner operation's checks, read and exit
// line; the nested port-status read for current-state members whose buffer
// passed its checks; the export's exit line. A failed check or read leaves the buffer unchanged.
RZRESULT typed_record_read(const TypedRecordRead& member, void* buffer);

// The default fill: count data words as consecutive 32-bit fields after TS.
void words_to_fields(void* buffer, const rz::driver::Ltv* record, std::size_t count);

// A buffer the library fills from its own data, without the driver: the
// export's entry line, the header checks, the fill and the exit line.
RZRESULT library_buffer_read(const char* function, const BufferKind& kind,
                             void (*fill)(void* buffer), void* buffer);

// A typed fill of Buffer, for library_buffer_read.
template <typename Buffer, void (*fill)(Buffer*)>
void fill_as(void* buffer) {
  fill(static_cast<Buffer*>(buffer));
}

}  // namespace rz::api
