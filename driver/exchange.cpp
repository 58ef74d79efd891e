#include "driver/exchange.h"

#include <algorithm>

#include "wire/request_block_layout.h"

namespace rz::driver::detail {

bool exchange(AdapterContext& ctx, rz::device::Handle h, rz::wire::RequestBlock& block,
              std::uint32_t out_size) {
  ctx.control_header = rz::wire::kHeaderWord;
  // Caps the output at the block's 8204 bytes.
  const auto size = std::min<std::uint32_t>(out_size, rz::wire::kBlockSize);
  return rz::device::io_control(h, rz::wire::kControlCode, &ctx.control_header,
                                sizeof ctx.control_header, &block, size, &ctx.bytes_returned);
}

void close_device(AdapterContext& ctx) {
  if (ctx.device != rz::device::kInvalidHandle) rz::device::close(ctx.device);
  // With the handle marked invalid, a second close does nothing.
  ctx.device = rz::device::kInvalidHandle;
}

}  // namespace rz::driver::detail
