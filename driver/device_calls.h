#pragma once
// Internal: the two calls a connection makes on its device, one exchange of
// a request block and the close. Inline: every request is one of these.

#include <algorithm>
#include <cstdint>

#include "driver/adapter_context.h"
#include "wire/request_block_layout.h"

namespace rz::driver::detail {

// Sends block to the driver on device h and takes its reply in place: input
// the header word, output out_size bytes of the block (never more than the
// block holds); the bytes returned land in ctx.bytes_returned. false when the
// call failed.
inline bool exchange(AdapterContext& ctx, rz::device::Handle h, rz::wire::RequestBlock& block,
                     std::uint32_t out_size) {
  ctx.control_header = rz::wire::kHeaderWord;
  const auto size = std::min<std::uint32_t>(out_size, rz::wire::kBlockSize);
  return rz::device::io_control(h, rz::wire::kControlCode, &ctx.control_header,
                                sizeof ctx.control_header, &block, size, &ctx.bytes_returned);
}

// Closes the device held by ctx, if any, and forgets it.
inline void close_device(AdapterContext& ctx) {
  if (ctx.device != rz::device::kInvalidHandle) rz::device::close(ctx.device);
  ctx.device = rz::device::kInvalidHandle;
}

}  // namespace rz::driver::detail
