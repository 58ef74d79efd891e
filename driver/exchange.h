#pragma once
// Internal: one device-control exchange of a request block.

#include <cstdint>

#include "driver/adapter_context.h"

namespace rz::driver::detail {

// Sends block to the driver on device h and takes its reply in place: input
// the header word, output out_size bytes of the block (never more than the
// block holds); the bytes returned land in ctx.bytes_returned. false when the
// call failed.
bool exchange(AdapterContext& ctx, rz::device::Handle h, rz::wire::RequestBlock& block,
              std::uint32_t out_size);

// Closes the device held by ctx, if any, and forgets it.
void close_device(AdapterContext& ctx);

}  // namespace rz::driver::detail
