// The four default encryption keys, written as one record (0xFCB0, length
// 33): four slots of 16 bytes, each a 16-bit key length, the key bytes and
// zeros to the slot's end. Key bytes never reach the trace, and the local
// copy is wiped once the driver has it.

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "api/call_frame.h"
#include "api/connection.h"
#include "api/export_table.h"
#include "api/typed_buffer.h"
#include "driver/ltv.h"
#include "rzapi.h"
#include "wire/record_types.h"

namespace rz::api {
namespace {

constexpr std::uint16_t kDefaultKeysRecord = rz::wire::rec::kDefaultKeys;
constexpr std::size_t kSlotBytes = 16;
using DefaultKeysRecord = rz::driver::LtvBuffer<MAX_NUM_KEYS * kSlotBytes / 2>;
static_assert(sizeof(DefaultKeysRecord) == 4 + 64, "a default keys record of length 33");

bool valid_key_length(std::uint32_t len) { return len == 0 || len == 5 || len == 13; }

// Not optimised away although the record is dead afterwards.
void wipe(void* p, std::size_t n) {
  volatile auto* bytes = static_cast<volatile std::uint8_t*>(p);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = 0;
}

void build_record(DefaultKeysRecord& record, const KeyInfoBuffer& keys) {
  auto* slots = reinterpret_cast<std::uint8_t*>(record.data);
  for (std::size_t k = 0; k < MAX_NUM_KEYS; ++k) {
    std::uint8_t* slot = slots + k * kSlotBytes;
    const std::uint16_t len = static_cast<std::uint16_t>(keys.Key[k].Len);
    std::memcpy(slot, &len, sizeof len);
    std::memcpy(slot + sizeof len, keys.Key[k].Data, len);
  }
}

// "RZKeyInfoBufferSet": every length is tested before anything is built.
RZRESULT key_info_buffer_set(const KeyInfoBuffer* Val) {
  const CallFrame frame = CallFrame::exit_only("RZKeyInfoBufferSet");
  if (const char* mismatch = typed_buffer_mismatch(Val, RZ_BUFFER_KIND(KeyInfoBuffer))) {
    return frame.leave(RZ_INVALID_PARAMETER, mismatch);
  }
  for (const KeyInfo& key : Val->Key) {
    if (!valid_key_length(key.Len)) {
      return frame.leave(RZ_INVALID_PARAMETER,
                         "!( (Key->Len == 0) || (Key->Len == 5) || (Key->Len == 13) )");
    }
  }
  DefaultKeysRecord record(kDefaultKeysRecord);
  build_record(record, *Val);
  const RZRESULT result = generic_write(record.ltv());
  wipe(&record, sizeof record);
  return frame.leave(result);
}

}  // namespace
}  // namespace rz::api

extern "C" RZRESULT RZDefaultKeysSet(const KeyInfoBuffer* Val) {
  const rz::api::CallFrame frame("RZDefaultKeysSet");
  return frame.leave(rz::api::key_info_buffer_set(Val));
}
RZ_API_ORDINAL(RZDefaultKeysSet)
