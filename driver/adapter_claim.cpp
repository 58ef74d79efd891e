#include "driver/adapter_context.h"
#include "driver/device_calls.h"
#include "driver/uil_codes.h"

namespace rz::driver {

std::int32_t adapter_claim(AdapterContext* ctx) {
  if (ctx == nullptr) return UIL_FAILURE;
  if (ctx->open_result != UIL_SUCCESS) return ctx->open_result;
  rz::wire::RequestBlock& block = ctx->control_block;
  // The preset survives a call that never reached the driver.
  block.status = UIL_ERR_NSTL;
  block.command = rz::wire::kCmdConnect;
  block.length = 2;
  detail::exchange(*ctx, ctx->device, block, rz::wire::kBlockSize);
  ++ctx->attached;
  return block.status;
}

std::int32_t adapter_release(AdapterContext* ctx) {
  if (ctx == nullptr || ctx->attached == 0) return UIL_FAILURE;
  rz::wire::RequestBlock& block = ctx->control_block;
  // A disconnect reply may clear the handle; the connection keeps it.
  const std::uint32_t handle = block.handle;
  block.status = UIL_ERR_NSTL;
  block.command = rz::wire::kCmdDisconnect;
  detail::exchange(*ctx, ctx->device, block, rz::wire::kBlockSize);
  ctx->attached = 0;
  block.handle = handle;
  return block.status;
}

}  // namespace rz::driver
