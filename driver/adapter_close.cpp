#include <cstring>

#include "driver/adapter_context.h"
#include "driver/device_calls.h"
#include "driver/uil_codes.h"

namespace rz::driver {
namespace {

// Forgets the connection: data block, connected, device and attached.
void clear_connection(AdapterContext& ctx) {
  std::memset(&ctx.data_block, 0, sizeof ctx.data_block);
  ctx.connected = 0;
  ctx.device = rz::device::kInvalidHandle;
  ctx.attached = 0;
}

}  // namespace

std::int32_t adapter_disconnect(AdapterContext* ctx) {
  if (ctx == nullptr) return UIL_FAILURE;
  if (ctx->connected) {
    rz::wire::RequestBlock& block = ctx->data_block;
    block.status = UIL_ERR_NSTL;
    block.command = rz::wire::kCmdDisconnect;
    block.length = 0;
    block.type = 0;
    detail::exchange(*ctx, ctx->device, block, rz::wire::kBlockSize);
    ctx->attached = 0;
    detail::close_device(*ctx);
  }
  clear_connection(*ctx);
  // Whatever the driver answered, the connection is gone for the caller.
  return UIL_SUCCESS;
}

void adapter_close(AdapterContext** pctx) {
  if (pctx == nullptr || *pctx == nullptr) return;
  AdapterContext* ctx = *pctx;
  if (ctx->attached != 0) adapter_release(ctx);
  detail::close_device(*ctx);
  clear_connection(*ctx);
  delete ctx;
  *pctx = nullptr;
}

}  // namespace rz::driver
