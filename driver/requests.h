#pragma once
// Requests over an open adapter connection (adapter_context.h): actions,
// record reads and writes, diagnostic messages. Each is one synchronous
// device-control exchange of the context's data block; none allocates.

#include <cstdint>

#include "driver/adapter_context.h"
#include "driver/ltv.h"

namespace rz::driver {

// One exchange of block (the context's data block): status preset to 0,
// *size bytes of output (always the block size), bytes returned stored back
// into *size. Returns UIL_ERR_NO_DRV 66 when the call failed, else the
// block's status; UIL_FAILURE 255 without a context, size or block.
std::int32_t adapter_request(AdapterContext* ctx, std::uint32_t* size,
                             rz::wire::RequestBlock* block);

// Action code 4, 6, 11, 12, 128 or 129. Returns 255 without a context or for
// any other code (nothing sent), 66 when not connected, else the driver's
// status.
std::int32_t adapter_action(AdapterContext* ctx, std::uint32_t code);

// Reads a record. The record's length is its capacity; up to ten data words
// go along as input parameters of the read. On 0 or UIL_ERR_LEN 8 the record
// gets the reported length and type and as many data words as both its
// capacity and the reply hold. Returns 255 without a context or record, 66
// when the call failed (a context without a device fails here), else the
// driver's status.
std::int32_t adapter_get(AdapterContext* ctx, Ltv* record);

// Writes a record (length cut to 4097 words) and refreshes it from the reply
// as a read does. Returns 255 without a context or record, 66 when not
// connected or the call failed, else the driver's status.
std::int32_t adapter_put(AdapterContext* ctx, Ltv* record);

// Sends a diagnostic message of length bytes (cut to 8192) with the given
// message type; data may be null (nothing copied). Returns 255 without a
// context, 66 when not connected or the call failed, else the driver's
// status. Nothing is copied back.
std::int32_t adapter_send_diag(AdapterContext* ctx, const void* data, std::uint32_t length,
                               std::uint16_t type);

}  // namespace rz::driver
